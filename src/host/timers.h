// The two timers that drive the program: the frames on a thread of their own, the
// presentation on the window thread.
#pragma once

// The frame timer (frame_tick every 2000 / speed_percent ms), the presentation tick
// (1000 / refresh_per_second ms) and instructions_per_sample. Calling it again starts
// both afresh.
void start_timers();
