/*
 * Moves the machine on by one event per call: advance opens a frame when none is open and executes
 * one instruction, or closes a finished frame and reports its end. The SteppingSession carries the
 * open frame, its first ring position and the running totals from call to call. Decoding and
 * warnings come before the step and the trace line after it, so the former see the registers the
 * instruction starts with and the latter those it leaves.
 */
#include "stepping_session.h"

#include "base/shared_state.h"
#include "cpu/cpu_state.h"
#include "host/headless/headless_control.h"
#include "machine_view.h"
#include "sample_capture.h"

namespace {

void open_frame(SteppingSession& session)
{
    if (session.input != nullptr)
        apply_events_before_frame(*session.input, session.frame_number);
    // Taken before the first step stores a sample; close_frame collects from here up to where
    // write_index has moved.
    session.ring_start = ring_start_position();
    begin_stepped_frame(session.frame);
}

AdvanceResult close_frame(SteppingSession& session)
{
    AdvanceResult done;
    done.what = Advance::frame_end;
    done.frame = session.frame_number;
    done.count = session.frame.count;
    if (session.frame.open) {
        // Decided before end_stepped_frame raises the IRQ: entering the handler sets CC_I and
        // moves S, so the mask and the stack pointer must be looked at first.
        bool enters = !session.frame.fatal && (cpu.CC & CC_I) == 0;
        done.writes = enters ? irq_entry_writes() : WriteRange{};
        end_stepped_frame(session.frame);
        done.irq_entered = enters;
        if (enters && session.trace != nullptr)
            trace_irq(*session.trace, done.frame, done.count);
    }
    ++session.frames_run;
    session.instructions += static_cast<uint64_t>(session.frame.count);
    // After one failed append the WAV file gets no more samples, but the frames go on running.
    if (session.wav != nullptr && !session.wav_failed) {
        collect_ring_samples(session.ring_start, session.samples);
        if (!wav_append(*session.wav, session.samples.data(), session.samples.size()))
            session.wav_failed = true;
    }
    if (headless_fatal_reported())
        session.fatal = true;
    ++session.frame_number;
    // Back to a closed frame with a count of 0, which makes the next advance open a new one.
    session.frame = SteppedFrame{};
    return done;
}

}  // namespace

DecodedInstruction instruction_at_pc()
{
    uint8_t bytes[max_instruction_length];
    // The cast wraps the address at 16 bits: with PC at $FFFF the second byte comes from $0000.
    for (int i = 0; i < max_instruction_length; ++i)
        bytes[i] = peek_byte(static_cast<uint16_t>(cpu.PC.w + i));
    return decode_instruction(cpu.PC.w, bytes, max_instruction_length);
}

bool next_is_instruction(const SteppingSession& session)
{
    return !session.frame.open || !stepped_frame_finished(session.frame);
}

AdvanceResult advance(SteppingSession& session)
{
    if (!session.frame.open) {
        open_frame(session);
        if (!session.frame.open)
            return close_frame(session);  // emulation_busy: a tick that runs nothing
    }
    if (stepped_frame_finished(session.frame))
        return close_frame(session);

    AdvanceResult step;
    step.frame = session.frame_number;
    // Decoded before the step, which changes PC and may overwrite the instruction's own bytes.
    step.instruction = instruction_at_pc();
    step.writes = instruction_writes(step.instruction);
    if (session.trace != nullptr)
        trace_before(*session.trace);
    if (session.warnings != nullptr) {
        std::vector<std::string> hints;
        check_instruction(*session.warnings, step.instruction, step.writes, hints);
        for (const std::string& hint : hints) {
            session.warn("frame " + std::to_string(session.frame_number) + ", instruction " +
                         std::to_string(session.frame.count + 1) + ": " + hint);
        }
    }
    step.result = step_in_frame(session.frame);
    step.count = session.frame.count;
    // For this trap the bytes stored are the position words the service puts on the stack, so they
    // replace the range worked out from the decoding.
    if (step.result == 0x52)
        step.writes = light_pen_position_writes();
    if (session.trace != nullptr)
        trace_instruction(*session.trace, step.frame, step.count, step.instruction, step.result);
    return step;
}
