/*
 * Runs a requested number of frames, whole through frame_tick or, for a trace or warnings, through
 * a stepping session. Both ways share the pacing, stop early at the first failure and fill the
 * same result, so the caller need not know which one ran.
 */
#include "frame_loop.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "base/settings.h"
#include "base/shared_state.h"
#include "host/headless/headless_control.h"
#include "sample_capture.h"
#include "timing/frame_runner.h"

namespace {

using Clock = std::chrono::steady_clock;

// The desktop's frame thread: a deadline every period from the start; after a stall
// the schedule moves on from now rather than running a burst of frames.
struct Pacer {
    Clock::duration period;
    Clock::time_point deadline;

    // The first call returns at once, as the deadline starts at the present. With a 20 ms period,
    // a wait due at 100 that wakes at 150 would have 120 next; that is past, so 150 is taken, and
    // the one after is 170.
    void wait()
    {
        std::this_thread::sleep_until(deadline);
        deadline += period;
        Clock::time_point now = Clock::now();
        if (deadline < now)
            deadline = now;
    }
};

}  // namespace

namespace {

// The frames one instruction at a time, for the trace and the warnings.
FrameLoopResult run_stepped_frames(const FrameLoopSettings& loop)
{
    FrameLoopResult result;
    Pacer pacer{std::chrono::milliseconds(frame_period_ms(settings.speed_percent)), Clock::now()};
    SteppingSession session;
    session.input = loop.input;
    session.wav = loop.wav;
    session.trace = loop.trace;
    session.warnings = loop.warnings;
    session.warn = [](const std::string& hint) { std::fprintf(stderr, "mo5-run: warning: %s\n", hint.c_str()); };
    Clock::time_point start = Clock::now();
    while (session.frames_run < loop.frames) {
        if (loop.realtime)
            pacer.wait();
        // All the work is in advance. Failures are looked at only after the frame has ended, so a
        // frame is never left half run.
        while (advance(session).what != Advance::frame_end) {
        }
        if (session.wav_failed || session.fatal || (loop.trace != nullptr && loop.trace->failed))
            break;
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.frames_run = session.frames_run;
    result.instructions = session.instructions;
    result.fatal = session.fatal;
    result.wav_failed = session.wav_failed;
    result.trace_failed = loop.trace != nullptr && loop.trace->failed;
    return result;
}

}  // namespace

FrameLoopResult run_frames(const FrameLoopSettings& loop)
{
    if (loop.trace != nullptr || loop.warnings != nullptr)
        return run_stepped_frames(loop);
    FrameLoopResult result;
    Pacer pacer{std::chrono::milliseconds(frame_period_ms(settings.speed_percent)), Clock::now()};
    std::vector<uint8_t> samples;
    Clock::time_point start = Clock::now();
    for (uint32_t frame = 0; frame < loop.frames; ++frame) {
        if (loop.realtime)
            pacer.wait();
        if (loop.input != nullptr)
            apply_events_before_frame(*loop.input, frame);
        // Must be read before the tick, which moves the ring on: it marks where this frame's
        // samples begin.
        uint32_t ring_start = ring_start_position();
        frame_tick();
        ++result.frames_run;
        result.instructions += static_cast<uint64_t>(instruction_count);
        // Comes before the fatal test, so the sound of the frame that failed still reaches the
        // file.
        if (loop.wav != nullptr) {
            collect_ring_samples(ring_start, samples);
            if (!wav_append(*loop.wav, samples.data(), samples.size())) {
                result.wav_failed = true;
                break;
            }
        }
        if (headless_fatal_reported()) {
            result.fatal = true;
            break;
        }
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}
