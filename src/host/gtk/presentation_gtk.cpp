// The picture: the frame buffer copied into a cairo image of 336 x 216 and painted
// into the drawing area scaled by the zoom factors, each pixel a block.
#include <cstdint>

#include "base/platform.h"
#include "host/events.h"
#include "host/gtk/gtk_shell.h"
#include "video/frame_buffer.h"

namespace {

cairo_surface_t* picture_surface = nullptr;
cairo_t* paint_context = nullptr;  // set while the drawing area paints

// The frame buffer's words are cairo's RGB24 pixels on a little-endian host.
cairo_surface_t* surface()
{
    if (picture_surface == nullptr) {
        picture_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame_width, frame_height);
        if (cairo_surface_status(picture_surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(picture_surface);
            picture_surface = nullptr;
        }
    }
    return picture_surface;
}

uint32_t* surface_row(cairo_surface_t* image, int row)
{
    unsigned char* data = cairo_image_surface_get_data(image);
    return reinterpret_cast<uint32_t*>(data + row * cairo_image_surface_get_stride(image));
}

// The frame thread may be drawing: every word is read whole, and a picture that mixes
// two moments of a frame is accepted.
void copy_frame_buffer(cairo_surface_t* image)
{
    cairo_surface_flush(image);
    for (int row = 0; row < frame_height; ++row) {
        uint32_t* out = surface_row(image, row);
        int first = row * frame_width;
        for (int column = 0; column < frame_width; ++column)
            out[column] = load_pixel(first + column);
    }
    cairo_surface_mark_dirty(image);
}

bool frame_buffer_differs(cairo_surface_t* image)
{
    for (int row = 0; row < frame_height; ++row) {
        const uint32_t* shown = surface_row(image, row);
        int first = row * frame_width;
        for (int column = 0; column < frame_width; ++column)
            if (shown[column] != load_pixel(first + column))
                return true;
    }
    return false;
}

gboolean handle_draw(GtkWidget*, cairo_t* cr, gpointer)
{
    paint_context = cr;
    on_paint();
    paint_context = nullptr;
    return TRUE;
}

}  // namespace

void connect_picture(GtkWidget* picture)
{
    g_signal_connect(picture, "draw", G_CALLBACK(handle_draw), nullptr);
}

void release_picture()
{
    if (picture_surface != nullptr)
        cairo_surface_destroy(picture_surface);
    picture_surface = nullptr;
}

// On a tick: a repaint is asked for only when the picture has changed since the last
// one, so a paused or still machine costs nothing. On a paint: the copy and the paint.
void platform_present_frame(int zoom_x, int zoom_y)
{
    if (main_window.picture == nullptr)
        return;
    cairo_surface_t* image = surface();
    if (image == nullptr)
        return;
    if (paint_context == nullptr) {
        if (frame_buffer_differs(image))
            gtk_widget_queue_draw(main_window.picture);
        return;
    }
    copy_frame_buffer(image);
    cairo_t* cr = paint_context;
    cairo_save(cr);
    cairo_scale(cr, zoom_x, zoom_y);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, 0, 0, frame_width, frame_height);
    cairo_fill(cr);
    cairo_restore(cr);
}
