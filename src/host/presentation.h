// Copying the frame buffer to the window, scaled by the zoom factors.
#pragma once

// The window's client area in pixels: the 336 x 216 picture scaled by the zoom.
int client_width();
int client_height();

// The presentation tick's copy.
void present_frame();
// The copy when the window asks to be repainted.
void paint_frame();
