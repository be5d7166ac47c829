// Executes one instruction. 0: executed. Otherwise the invalid opcode that was not
// executed (a page-1 value, or 0x1010 / 0x1111 for a byte refused after a prefix),
// with PC already past it.
#pragma once

#include <array>
#include <cstdint>

#include "cpu/cpu_state.h"

using StepResult = int;

constexpr StepResult step_executed = 0;
constexpr StepResult refused_page_10 = 0x1010;
constexpr StepResult refused_page_11 = 0x1111;

// What an opcode handler leaves: the new PC and the step's result.
struct StepOutcome {
    uint16_t pc;
    StepResult result;
};

// One handler per opcode byte; pc is the address after the opcode.
using OpcodeHandler = StepOutcome (*)(uint16_t pc);
extern const std::array<OpcodeHandler, 256> page_1_handlers;

// The bytes behind the prefixes 0x10 and 0x11; pc is the address after the prefix.
StepOutcome execute_page_10(uint16_t pc);
StepOutcome execute_page_11(uint16_t pc);

// Inline so that the caller's loop hands PC from one step to the next in a register:
// nothing between the store of one step and the load of the next can change it.
inline StepResult cpu_step()
{
    uint16_t pc = cpu.PC.w;
    uint8_t opcode = fetch_byte(pc);
    StepOutcome outcome = page_1_handlers[opcode](pc);
    cpu.PC.w = outcome.pc;
    return outcome.result;
}
