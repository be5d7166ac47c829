// Executes one instruction. 0: executed. Otherwise the invalid opcode that was not
// executed (a page-1 value, or 0x1010 / 0x1111 for a byte refused after a prefix),
// with PC already past it.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "cpu/cpu_state.h"

using StepResult = int;

constexpr StepResult step_executed = 0;
constexpr StepResult refused_page_10 = 0x1010;
constexpr StepResult refused_page_11 = 0x1111;

// What an opcode handler leaves: the new PC (below 0x10000, held in a full register so
// that the caller does not widen it again) and the step's result.
struct StepOutcome {
    uint64_t pc;
    StepResult result;
};

// The handlers' calling convention. The Windows x64 convention returns a 16-byte
// record such as StepOutcome through memory, a store and a load on every instruction
// (about a fifth of the processor's speed); GCC gives Windows functions the System V
// convention on request, which returns it in two registers as on Linux.
#if defined(_WIN64) && defined(__GNUC__)
#define MO5_HANDLER_ABI __attribute__((sysv_abi))
#else
#define MO5_HANDLER_ABI
#endif

// One handler per opcode byte; pc is the address after the opcode. A prefetched
// handler takes the address of the opcode itself and the 8 bytes from there on, the
// opcode in the low byte (see PrefetchedCode): what the caller loaded, unchanged.
using OpcodeHandler = StepOutcome(MO5_HANDLER_ABI*)(uint16_t pc);
using PrefetchedOpcodeHandler = StepOutcome(MO5_HANDLER_ABI*)(uint32_t opcode_address, uint64_t bytes);
extern const std::array<OpcodeHandler, 256> page_1_handlers;
extern const std::array<PrefetchedOpcodeHandler, 256> prefetched_page_1_handlers;

// Inline so that the caller's loop hands PC from one step to the next in a register:
// nothing between the store of one step and the load of the next can change it.
// An opcode in a plain page, 8 bytes or more before its end, is read in one load with
// the 7 bytes after it: the longest instruction has 5 bytes.
inline StepResult cpu_step()
{
    uint32_t pc = cpu.PC.w;
    const uint8_t* page = bus_map.read[pc >> 12];
    uint32_t offset = pc & 0xFFFu;
    StepOutcome outcome;
    if (offset <= 0xFF8u && page) [[likely]] {
        uint64_t bytes;
        std::memcpy(&bytes, page + offset, sizeof bytes);
        outcome = prefetched_page_1_handlers[bytes & 0xFF](pc, bytes);
    } else {
        BusCode code{static_cast<uint16_t>(pc)};
        uint8_t opcode = fetch_byte(code);
        outcome = page_1_handlers[opcode](code.pc);
    }
    cpu.PC.w = static_cast<uint16_t>(outcome.pc);
    return outcome.result;
}
