// The smooth picture's hand-over: at the end of each frame the frame thread copies the
// finished picture into one of two buffers, without waiting for anyone, and the window
// thread takes the newest whole one. No picture taken mixes two frames.
#pragma once

#include <cstdint>

// The frame timer's callback with the smooth picture on: frame_tick's frame, then the
// frame buffer handed over while the frame hold is still held (a load cannot redraw
// it meanwhile). A frame that did not run hands nothing over.
void frame_tick_handing_over();

// On the window thread: the newest frame handed over since the last take, copied into
// pixels (frame_pixels words); false when none has come since, or when the frame
// thread overtook every attempt (pixels may then hold anything).
bool take_handed_over_frame(uint32_t* pixels);

// Forgets every frame handed over: the next take waits for a new one.
void reset_frame_hand_over();
