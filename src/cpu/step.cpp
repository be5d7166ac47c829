// The single step's two tables of handlers, by where the code bytes come from (see
// cpu_step); the handlers themselves are compiled by row in opcode_rows_*.cpp.
#include "cpu/step.h"

#include <array>
#include <utility>

#include "cpu/opcode_handlers.h"

namespace {

template <std::size_t... OPCODES>
constexpr std::array<OpcodeHandler, 256> make_page_1(std::index_sequence<OPCODES...>)
{
    return {step_detail::execute_from_bus<OPCODES>...};
}

template <std::size_t... OPCODES>
constexpr std::array<PrefetchedOpcodeHandler, 256> make_prefetched_page_1(std::index_sequence<OPCODES...>)
{
    return {step_detail::execute_prefetched<OPCODES>...};
}

}  // namespace

const std::array<OpcodeHandler, 256> page_1_handlers = make_page_1(std::make_index_sequence<256>{});
const std::array<PrefetchedOpcodeHandler, 256> prefetched_page_1_handlers =
    make_prefetched_page_1(std::make_index_sequence<256>{});

StepOutcome step_through_bus(uint16_t pc)
{
    BusCode code{pc};
    uint8_t opcode = fetch_byte(code);
    return page_1_handlers[opcode](code.pc);
}

StepResult cpu_step_through_bus()
{
    StepOutcome outcome = step_through_bus(cpu.PC.w);
    cpu.PC.w = static_cast<uint16_t>(outcome.pc);
    return outcome.result;
}
