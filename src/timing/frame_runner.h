// The frame runner: instruction budget, sound sampling, trap service, end-of-frame IRQ.
#pragma once

#include <cstdint>

constexpr int32_t frame_budget = 5740;

// The periodic timer's callback: runs one frame unless emulation_busy is set.
void frame_tick();
void run_frame(int32_t budget);

// speed_percent x 5740 / 44100, and 2000 / speed_percent ms.
int32_t compute_instructions_per_sample(int32_t speed_percent);
int frame_period_ms(int32_t speed_percent);

// emulation_busy: set while the frame hold or the file hold is taken.
bool emulation_busy();
// Takes the frame hold unless emulation_busy is set; true when it was taken.
bool claim_frame_hold();
void release_frame_hold();
// Takes the file hold (it may already be taken) and waits until a running frame ends.
void take_file_hold();
void release_file_hold();
