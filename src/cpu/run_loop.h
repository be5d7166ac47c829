// The processor's run loop: instruction after instruction on a local copy of the
// register file, in batches with a call between two of them (the frame's sound
// samples), until the budget is spent or an instruction gives a result that its caller
// must act on.
#pragma once

#include <cstdint>

#include "cpu/step_result.h"

struct CpuRun {
    int32_t count;             // instructions started; each start is stored in instruction_count
    int32_t batch_end;         // the count at which the current batch ends
    int32_t budget;            // a batch that ends at or past it ends the run
    int32_t steps_per_sample;  // the length of each further batch
    void (*start_batch)();     // called before each further batch
};

// Runs instructions on the machine's register file (cpu/cpu_state.h), from its PC,
// until a batch ends at or past the budget (step_executed) or an instruction gives
// another result (that result, PC past the instruction; a new call goes on from there
// with the same run). Executes each instruction as cpu_step does.
StepResult cpu_run(CpuRun& run);
