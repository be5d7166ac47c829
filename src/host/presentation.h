// The picture in the window: the frame buffer copied into the platform's image when it
// has changed, and that image painted whenever the window asks for it.
#pragma once

// The window's client area in pixels: the 336 x 216 picture scaled by the zoom.
int client_width();
int client_height();

// The window and its image are new: the next tick copies the frame buffer and repaints
// the whole picture, whatever the frame buffer holds.
void start_presentation();
// The presentation tick: when the frame buffer differs from the image, it is copied into
// the image and the whole picture repainted; otherwise nothing, so that a paused or
// still machine costs no copy and no paint.
void present_frame();
// The window asks to be repainted (all of it or the part that was covered): it is
// painted from the image as it is, even when the frame buffer has changed since, which
// the next tick shows everywhere at once.
void paint_frame();
