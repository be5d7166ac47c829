// The trace: one line per instruction executed, with the frame, the instruction's
// number in the frame, its address, bytes and text, and the registers after it; trap
// services and IRQ entries are lines of their own.
//
//   frame  instr  PC    bytes          instruction            registers after
//       0      1  C000  8E 20 00       LDX     #$2000         A=00 B=00 CC=50 ... PC=C003
//       0     17  F531  51             trap $51: light-pen button, C=1   A=00 ...
//       0   5746  ----                 IRQ entered: handler $F61B   A=00 ...
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "address_names.h"
#include "decoder.h"

struct TraceWriter {
    FILE* file = nullptr;
    const AddressNames* names = nullptr;   // shown in the instructions; may be null
    std::optional<uint16_t> start_at;      // nothing is written before PC first reaches it
    bool started = false;
    bool failed = false;                   // a write failed
};

// Before the instruction at cpu.PC runs: starts the trace when PC reaches start_at.
void trace_before(TraceWriter& trace);
// After it ran, with its decoding taken before and the step's result.
void trace_instruction(TraceWriter& trace, uint32_t frame, int32_t count, const DecodedInstruction& instruction,
                       int result);
// After the end of a frame that entered the IRQ handler.
void trace_irq(TraceWriter& trace, uint32_t frame, int32_t count);

// What a nonzero step result did: "trap $51: light-pen button, C=1", "invalid opcode $02".
std::string step_result_text(int result);
