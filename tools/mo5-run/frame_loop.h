// Runs the frames: input events before each, frame_tick, the frame's samples after it.
#pragma once

#include <cstdint>

#include "input_player.h"
#include "stepping_session.h"
#include "wav_writer.h"

struct FrameLoopSettings {
    uint32_t frames;
    bool realtime;          // absolute deadlines one frame period apart
    InputPlayer* input;     // may be null
    WavWriter* wav;         // may be null
    // With a trace or warnings the frames run one instruction at a time; frame_tick's
    // run loop otherwise.
    TraceWriter* trace = nullptr;
    MachineWarnings* warnings = nullptr;
};

struct FrameLoopResult {
    uint32_t frames_run = 0;
    uint64_t instructions = 0;
    double seconds = 0;
    bool fatal = false;        // a fatal report ended the run
    bool wav_failed = false;   // a write to the WAV file failed; the run stopped
    bool trace_failed = false;  // a write to the trace failed; the run stopped
};

FrameLoopResult run_frames(const FrameLoopSettings& settings);
