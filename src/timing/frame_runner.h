// The frame runner: instruction budget, sound sampling, trap service, end-of-frame IRQ.
#pragma once

#include <cstdint>

constexpr int32_t frame_budget = 5740;

// The periodic timer's callback: runs one frame unless emulation_busy is set.
void frame_tick();
void run_frame(int32_t budget);

// The two pieces of run_frame that a runner stepping one instruction at a time uses
// too (mo5-run's trace and debugger): the sample stored before each sample pass, and
// the service of a nonzero cpu_step result (the monitor traps planted by the loader),
// false when the result is fatal (reported).
void store_next_sample();
bool service_step_result(int result);

// The instructions between two sound samples: at 100 % a frame's 5740 instructions
// over the 441 samples that 22050 Hz gives a 50th of a second, 13 each, and more at a
// higher speed, which plays its frames faster. And the frame timer's period: 20 ms at
// 100 % (50 frames a second), shorter as the speed rises. Speeds below 1 count as 1.
int32_t compute_instructions_per_sample(int32_t speed_percent);
int frame_period_ms(int32_t speed_percent);

// emulation_busy: set while the frame hold or the file hold is taken. The file hold is
// taken at program start.
bool emulation_busy();
// Takes the frame hold unless emulation_busy is set; true when it was taken.
bool claim_frame_hold();
// Releases the frame hold only; the file hold stays as it is.
void release_frame_hold();
// Takes the file hold (it may already be taken) and waits until a running frame ends.
void take_file_hold();
void release_file_hold();

// The two halves of take_file_hold, for a waiter that must keep its own thread's
// events flowing: raise the hold, then poll until no frame runs. A true result orders
// the ended frame before everything the caller does next.
void raise_file_hold();
bool frame_hold_free();
