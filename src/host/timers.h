// The two timers that drive the program: the frames on a thread of their own, the
// presentation on the window thread.
#pragma once

// The smooth picture's tick: twice a frame, so that no two frames end between two
// ticks (every 4 ms at 400 %, whose frames come faster than a screen shows them; at
// unlimited speed a hundred a second).
int smooth_present_period_ms();

// The frame timer (frame_tick at frame_period_ms, 50 frames a second at 100 %; back to
// back at unlimited speed; with the smooth picture, frame_tick_handing_over), the
// presentation tick (refresh_per_second times a second, or each
// smooth_present_period_ms()) and instructions_per_sample. Calling it again starts both
// afresh.
void start_timers();
