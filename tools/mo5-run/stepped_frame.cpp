/*
 * Runs a frame in single steps: begin_stepped_frame claims the frame hold, step_in_frame is
 * repeated until stepped_frame_finished, and end_stepped_frame gives the hold back.
 */
#include "stepped_frame.h"

#include "base/shared_state.h"
#include "cpu/stack.h"

bool begin_stepped_frame(SteppedFrame& frame, int32_t budget)
{
    if (!claim_frame_hold())
        return false;
    frame = SteppedFrame{};
    frame.open = true;
    frame.budget = budget;
    instruction_count = 0;
    return true;
}

bool stepped_frame_finished(const SteppedFrame& frame)
{
    // The budget counts only between passes: with 3 instructions per sample and a budget of 10,
    // count 10 leaves left_in_pass at 2, so the frame ends at 12.
    return frame.fatal || frame.budget <= 0 || (frame.left_in_pass == 0 && frame.count >= frame.budget);
}

StepResult step_in_frame(SteppedFrame& frame)
{
    if (frame.left_in_pass == 0) {
        store_next_sample();
        // As run_frame: below 1 a frame would never reach its budget.
        frame.left_in_pass = instructions_per_sample < 1 ? 1 : instructions_per_sample;
    }
    --frame.left_in_pass;
    instruction_count = ++frame.count;
    StepResult result = cpu_step();
    if (result != step_executed && !service_step_result(result))
        frame.fatal = true;
    return result;
}

void end_stepped_frame(SteppedFrame& frame)
{
    if (!frame.fatal)
        raise_irq();
    frame.open = false;
    release_frame_hold();
}
