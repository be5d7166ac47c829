// One frame of run_frame taken apart, so that a runner can look at the machine before
// and after every instruction and stop between any two: the same samples every
// instructions_per_sample instructions, the budget tested after each sample pass, the
// same trap service, the IRQ at the end. frame_tick and this leave the same machine.
#pragma once

#include <cstdint>

#include "cpu/step.h"
#include "timing/frame_runner.h"

struct SteppedFrame {
    bool open = false;   // begun, with the frame hold taken, and not ended
    bool fatal = false;  // a fatal result ended it early: no IRQ
    int32_t budget = frame_budget;
    int32_t count = 0;         // instructions begun, as instruction_count
    int32_t left_in_pass = 0;  // steps left in the current sample pass
};

// Begins a frame as frame_tick does: false, and nothing runs, while emulation_busy is
// set.
bool begin_stepped_frame(SteppedFrame& frame, int32_t budget = frame_budget);
// Nothing left but the end: the budget reached at the end of a sample pass, or a
// fatal result.
bool stepped_frame_finished(const SteppedFrame& frame);
// Stores the sample when a pass begins, executes one instruction and services its
// result. Only while the frame is open and not finished.
StepResult step_in_frame(SteppedFrame& frame);
// Raises the IRQ unless a fatal result ended the frame, and releases the frame hold.
void end_stepped_frame(SteppedFrame& frame);
