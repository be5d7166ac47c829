// The picture in the window: the frame buffer copied into the platform's image when it
// has changed (or, with the smooth picture, each finished frame handed over), and that
// image painted whenever the window asks for it, where the picture area has it.
#pragma once

// The window's picture area in pixels for the zoom: the 336 x 216 picture scaled.
int client_width();
int client_height();

// Where the picture sits in the picture area: its top-left corner and the size of a
// picture pixel. In the window the zoom's, at the area's top-left corner (the window
// is made to fit it); in full screen the largest whole factor that fits, centred, with
// black around it.
struct PicturePlacement {
    int left;
    int top;
    int zoom_x;
    int zoom_y;
};
PicturePlacement picture_placement();
// The picture area's size as the platform reports it, and whether it is full screen;
// either repaints the whole picture.
void set_picture_area(int width, int height);
void set_full_screen_picture(bool full_screen);
// After a change of the zoom: the window's picture at the new size.
void repaint_picture();

// The window and its image are new: the next tick copies the frame buffer and repaints
// the whole picture, whatever the frame buffer holds. The area is client_width() x
// client_height(), not full screen.
void start_presentation();
// The presentation tick: when the frame buffer differs from the image, it is copied into
// the image and the whole picture repainted; otherwise nothing, so that a paused or
// still machine costs no copy and no paint. With the smooth picture, the newest frame
// handed over since the last tick instead, whole, and nothing when none has come.
void present_frame();
// The window asks to be repainted (all of it or the part that was covered): it is
// painted from the image as it is, even when the frame buffer has changed since, which
// the next tick shows everywhere at once.
void paint_frame();
