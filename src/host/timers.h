// The two timers that drive the program: the frames on a thread of their own, the
// presentation on the window thread.
#pragma once

// The frame timer (frame_tick at frame_period_ms, 50 frames a second at 100 %), the
// presentation tick (refresh_per_second times a second) and instructions_per_sample.
// Calling it again starts both afresh.
void start_timers();
