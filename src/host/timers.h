// The two timers that drive the program: the frames on a thread of their own, the
// presentation on the window thread.
#pragma once

// The smooth picture's tick. Up to 400 % each frame handed over wakes it, and the tick
// itself comes as often as without the smooth picture (for the title's notes, and a
// wake that found the window thread not yet listening); at unlimited speed, whose
// frames come by the thousand, it alone shows them, a hundred times a second.
int smooth_present_period_ms();

// The frame timer (frame_tick at frame_period_ms, 50 frames a second at 100 %; back to
// back at unlimited speed; with the smooth picture, frame_tick_handing_over), the
// presentation tick (refresh_per_second times a second, or each
// smooth_present_period_ms()) and instructions_per_sample. Calling it again starts both
// afresh.
void start_timers();
