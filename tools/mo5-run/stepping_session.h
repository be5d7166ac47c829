// The frames run one instruction at a time, as mo5-run runs them with --trace, --warn
// or --debug: input events before each frame, the frame's samples to the WAV file after
// it, the trace and the warnings around each instruction.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "decoder.h"
#include "input_player.h"
#include "instruction_writes.h"
#include "machine_warnings.h"
#include "stepped_frame.h"
#include "trace_writer.h"
#include "wav_writer.h"

struct SteppingSession {
    InputPlayer* input = nullptr;          // may be null
    WavWriter* wav = nullptr;              // may be null
    TraceWriter* trace = nullptr;          // may be null
    MachineWarnings* warnings = nullptr;   // null: no warnings
    std::function<void(const std::string&)> warn;  // prints one warning line

    SteppedFrame frame;
    uint32_t frame_number = 0;  // the frame open now, or the next one
    uint32_t ring_start = 0;
    std::vector<uint8_t> samples;
    uint32_t frames_run = 0;
    uint64_t instructions = 0;
    bool fatal = false;       // a fatal report ended a frame
    bool wav_failed = false;  // a write to the WAV file failed
};

enum class Advance { instruction, frame_end };

struct AdvanceResult {
    Advance what = Advance::instruction;
    DecodedInstruction instruction;  // the instruction as decoded before it ran
    int result = 0;                  // cpu_step's
    WriteRange writes;               // what it stored (at a frame end: the IRQ's stacking)
    uint32_t frame = 0;              // the frame it belongs to
    int32_t count = 0;               // its number in the frame; at a frame end, the frame's total
    bool irq_entered = false;        // at a frame end
};

// The next thing that happens: an instruction (opening a frame first when none is
// open), or the end of the frame once its budget is spent.
AdvanceResult advance(SteppingSession& session);
// True when the next advance executes an instruction (rather than ending a frame).
bool next_is_instruction(const SteppingSession& session);
// The instruction at cpu.PC, read without side effects.
DecodedInstruction instruction_at_pc();
