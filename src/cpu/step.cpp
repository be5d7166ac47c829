// The single step: one handler per opcode, in two tables by where the code bytes come
// from (see cpu_step).
#include "cpu/step.h"

#include <array>
#include <utility>

#include "cpu/opcodes.h"

namespace {

template <unsigned OPCODE>
StepOutcome execute_from_bus(uint16_t pc)
{
    return execute_opcode<OPCODE>(cpu, BusCode{pc});
}

template <unsigned OPCODE>
StepOutcome execute_prefetched(uint32_t opcode_address, uint64_t bytes)
{
    return execute_opcode<OPCODE>(cpu, PrefetchedCode{opcode_address + 1, bytes >> 8});
}

template <std::size_t... OPCODES>
constexpr std::array<OpcodeHandler, 256> make_page_1(std::index_sequence<OPCODES...>)
{
    return {execute_from_bus<OPCODES>...};
}

template <std::size_t... OPCODES>
constexpr std::array<PrefetchedOpcodeHandler, 256> make_prefetched_page_1(std::index_sequence<OPCODES...>)
{
    return {execute_prefetched<OPCODES>...};
}

}  // namespace

const std::array<OpcodeHandler, 256> page_1_handlers = make_page_1(std::make_index_sequence<256>{});
const std::array<PrefetchedOpcodeHandler, 256> prefetched_page_1_handlers =
    make_prefetched_page_1(std::make_index_sequence<256>{});
