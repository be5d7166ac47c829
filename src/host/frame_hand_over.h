// The smooth picture's hand-over: at the end of each frame the frame thread copies
// what the finished picture is drawn from (video/screen_memory.h) into a buffer of its
// own and hands it over, without waiting for anyone; the window thread takes the
// newest whole one. Three buffers, each always one thread's: the frame thread's, the
// newest handed over, and the window thread's, which it presents. No picture taken
// mixes two frames.
#pragma once

#include "video/screen_memory.h"

// The frame timer's callback with the smooth picture on: frame_tick's frame, then its
// screen memory handed over while the frame hold is still held (a load cannot redraw
// it meanwhile). A frame that did not run hands nothing over.
void frame_tick_handing_over();

// With wake, each frame handed over also wakes the window thread's present tick
// (platform_wake_present_tick), unless a wake is already on its way. Set with the frame
// timer stopped.
void wake_window_thread_for_frames(bool wake);

// On the window thread: the newest frame handed over since the last take, or nullptr
// when none has come since. It stays the window thread's until the next take.
const ScreenMemory* take_handed_over_frame();

// Forgets every frame handed over: the next take waits for a new one.
void reset_frame_hand_over();
