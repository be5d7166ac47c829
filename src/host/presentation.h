// Copying the frame buffer to the window, scaled by the zoom factors.
#pragma once

// The presentation tick's copy.
void present_frame();
// The copy when the window asks to be repainted.
void paint_frame();
