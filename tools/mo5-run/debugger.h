// mo5-run --debug: the machine run under commands read from standard input. Every stop
// prints why, the registers as --state prints them and the instruction at PC.
//
//   break ADDR           stop before the instruction at ADDR
//   watch ADDR[-ADDR]    stop after an instruction that stores there
//   delete N             remove breakpoint or watchpoint N
//   continue             run to the next stop
//   step [N]             N instructions (1)
//   next                 one instruction, a JSR, BSR or LBSR with all it calls
//   frame                to the end of the frame (its IRQ included)
//   regs, set REG=VALUE, mem ADDR [LEN], poke ADDR VALUE, dis [ADDR] [N],
//   screenshot FILE, help, quit
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

#include "address_names.h"
#include "input_player.h"
#include "trace_writer.h"
#include "wav_writer.h"

struct DebuggerSettings {
    InputPlayer* input = nullptr;  // may be null
    WavWriter* wav = nullptr;      // may be null
    TraceWriter* trace = nullptr;  // may be null
    const AddressNames* names = nullptr;
    std::optional<uint32_t> frame_limit;  // -n: nothing runs past the end of that many frames
};

struct DebuggerResult {
    uint32_t frames_run = 0;
    uint64_t instructions = 0;
    bool fatal = false;
    bool wav_failed = false;
    bool trace_failed = false;
};

// Reads and runs commands until quit or the end of the input; out is standard output.
DebuggerResult run_debugger(const DebuggerSettings& settings, FILE* out);
