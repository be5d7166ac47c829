// Executes one instruction on the machine's register file (cpu/cpu_state.h) and gives
// its result (cpu/step_result.h). The debugger, the tests and anything else that goes
// one instruction at a time use it; run_frame runs whole frames with cpu_run
// (cpu/run_loop.h), which shares the same instruction bodies.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "cpu/code_stream.h"
#include "cpu/cpu_state.h"
#include "cpu/step_result.h"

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

// One instruction with every byte of it read through the bus, from the opcode at pc:
// where cpu_step cannot prefetch. Out of line, and with PC handed back rather than
// stored, so that cpu_step's caller keeps PC in a register from one step to the next.
StepOutcome step_through_bus(uint16_t pc);

// cpu_step with every byte read through the bus, for comparing the two code streams.
StepResult cpu_step_through_bus();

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
        outcome = step_through_bus(static_cast<uint16_t>(pc));
    }
    cpu.PC.w = static_cast<uint16_t>(outcome.pc);
    return outcome.result;
}
