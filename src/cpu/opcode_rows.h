// cpu_step's handlers (cpu/opcode_handlers.h): the bodies of cpu/opcodes.h on the
// machine's register file. For the opcode_rows_*.cpp files only.
#pragma once

// First, so that the bodies see no register file but the one they are given.
#include "cpu/opcodes.h"

#include "cpu/cpu_state.h"
#include "cpu/opcode_handlers.h"

namespace step_detail {

template <unsigned OPCODE>
MO5_HANDLER_ABI StepOutcome execute_from_bus(uint16_t pc)
{
    return execute_opcode<OPCODE>(cpu, BusCode{pc});
}

template <unsigned OPCODE>
MO5_HANDLER_ABI StepOutcome execute_prefetched(uint32_t opcode_address, uint64_t bytes)
{
    return execute_opcode<OPCODE>(cpu, PrefetchedCode{opcode_address + 1, bytes >> 8});
}

}  // namespace step_detail

// COMPILE_OPCODE_ROW(row) compiles both handlers of the sixteen opcodes of a row.
#define COMPILE_OPCODE(n)                                                                 \
    template MO5_HANDLER_ABI StepOutcome step_detail::execute_from_bus<(n)>(uint16_t pc); \
    template MO5_HANDLER_ABI StepOutcome step_detail::execute_prefetched<(n)>(uint32_t, uint64_t);
#define COMPILE_OPCODES_4(n) COMPILE_OPCODE(n) COMPILE_OPCODE(n + 1) COMPILE_OPCODE(n + 2) COMPILE_OPCODE(n + 3)
#define COMPILE_OPCODE_ROW(row)                                                                        \
    COMPILE_OPCODES_4((row) * 16) COMPILE_OPCODES_4((row) * 16 + 4) COMPILE_OPCODES_4((row) * 16 + 8) \
        COMPILE_OPCODES_4((row) * 16 + 12)
