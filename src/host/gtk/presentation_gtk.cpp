// The picture: the platform's image is a cairo image of 336 x 216, painted into the
// drawing area scaled by the zoom factors, each pixel a block, by the display: a
// picture crosses to it at a quarter of its shown size. On X the image is one that the
// display shares (cairo's shared-memory image for the window), so a paint copies
// nothing on our side; elsewhere its changed rows are sent to a surface of the same
// size on the display's side, which is then painted. The shared images are two, shown
// in turn: before a write cairo makes sure that the display is done reading the image
// (a round trip), and the trip it makes for one image covers the other's next write.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include <gdk/gdkx.h>

#include "base/images_in_turn.h"
#include "base/platform.h"
#include "host/events.h"
#include "host/gtk/gtk_shell.h"
#include "video/frame_buffer.h"

namespace {

// The one shown is painted and copied into.
cairo_surface_t* images[most_images_in_turn] = {};  // black when created
ImagesInTurn turn;

cairo_surface_t* display_picture = nullptr;  // the display's copy, made at the first paint
// The rows of the image changed since it was last sent, from first to last (none while
// first > last).
int stale_first = 0;
int stale_last = frame_height - 1;
cairo_t* paint_context = nullptr;            // set while the drawing area paints
bool paint_at_once = false;                  // a repaint paints now, not at GTK's next draw
bool image_on_display = false;               // the images are the display's shared ones

cairo_surface_t* shown_image() { return turn.count > 0 ? images[turn.shown] : nullptr; }

// The stale rows widened to take in row_count rows from first_row.
void mark_rows_stale(int first_row, int row_count)
{
    if (row_count <= 0)
        return;
    stale_first = std::min(stale_first, first_row);
    stale_last = std::max(stale_last, first_row + row_count - 1);
}

// Once the drawing area has its window: a native one, and the image moved into one
// that the display shares, if it gives one, with another beside it.
void make_native(GtkWidget* picture, gpointer)
{
    GdkWindow* window = gtk_widget_get_window(picture);
    gdk_window_ensure_native(window);
    paint_at_once = true;
    if (turn.count != 1)
        return;
    cairo_surface_t* shared = gdk_window_create_similar_image_surface(window, CAIRO_FORMAT_RGB24, frame_width, frame_height, 1);
    if (cairo_surface_status(shared) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(shared);
        return;
    }
    cairo_t* copy = cairo_create(shared);
    cairo_set_source_surface(copy, images[0], 0, 0);
    cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
    cairo_paint(copy);
    cairo_destroy(copy);
    cairo_surface_destroy(images[0]);
    images[0] = shared;
    image_on_display = true;
    while (turn.count < most_images_in_turn) {
        cairo_surface_t* more = gdk_window_create_similar_image_surface(window, CAIRO_FORMAT_RGB24, frame_width, frame_height, 1);
        if (cairo_surface_status(more) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(more);
            break;
        }
        images[turn.count++] = more;
    }
}

void paint(cairo_t* cr)
{
    paint_context = cr;
    on_paint();
    paint_context = nullptr;
}

gboolean handle_draw(GtkWidget*, cairo_t* cr, gpointer)
{
    paint(cr);
    return TRUE;
}

}  // namespace

void connect_picture(GtkWidget* picture)
{
    release_picture();
    images[0] = cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame_width, frame_height);
    turn.count = 1;
    if (cairo_surface_status(images[0]) != CAIRO_STATUS_SUCCESS)
        release_picture();  // the window then stays as GTK draws it
    g_signal_connect(picture, "draw", G_CALLBACK(handle_draw), nullptr);
    // On X, painted straight into a window of its own on the display, without GTK's
    // buffer for the whole window in between: each paint is one copy on the display's
    // side, the picture scaled there, and nothing is painted twice, so nothing flickers.
    // Elsewhere GTK's buffer stays (it would ignore the request).
    if (GDK_IS_X11_DISPLAY(gtk_widget_get_display(picture))) {
        g_signal_connect(picture, "realize", G_CALLBACK(make_native), nullptr);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_widget_set_double_buffered(picture, FALSE);
        G_GNUC_END_IGNORE_DEPRECATIONS
    }
}

void release_picture()
{
    for (int i = 0; i < turn.count; ++i) {
        cairo_surface_destroy(images[i]);
        images[i] = nullptr;
    }
    turn = ImagesInTurn{};
    if (display_picture != nullptr)
        cairo_surface_destroy(display_picture);
    display_picture = nullptr;
    stale_first = 0;
    stale_last = frame_height - 1;
    paint_at_once = false;
    image_on_display = false;
}

// The picture's words are cairo's RGB24 pixels; the image's rows may be padded. Before
// a write the display must be done reading the image it shares: the flush waits for it.
void platform_copy_picture(const uint32_t* pixels, int first_row, int row_count)
{
    cairo_surface_t* image = shown_image();
    if (image == nullptr)
        return;
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    for (int row = first_row; row < first_row + row_count; ++row)
        std::memcpy(data + row * stride, pixels + row * frame_width, frame_width * sizeof(uint32_t));
    cairo_surface_mark_dirty_rectangle(image, 0, first_row, frame_width, row_count);
    overwrite_shown_image(turn);
    mark_rows_stale(first_row, row_count);
}

uint32_t* platform_picture_pixels(int& held)
{
    held = 0;
    cairo_surface_t* image = shown_image();
    if (image == nullptr || cairo_image_surface_get_stride(image) != frame_width * int(sizeof(uint32_t)))
        return nullptr;
    image = images[next_image(turn)];
    cairo_surface_flush(image);
    held = held_by_next_image(turn);
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image));
}

void platform_picture_drawn(int first_row, int row_count)
{
    if (turn.count == 0)
        return;
    if (row_count > 0)
        cairo_surface_mark_dirty_rectangle(images[next_image(turn)], 0, first_row, frame_width, row_count);
    show_next_image(turn);
    mark_rows_stale(first_row, row_count);
}

// In a native window of its own the picture is painted at once, straight into that
// window: a new frame then costs one copy on the display's side and none of GTK's
// frame cycle (layout, the frame clock's phases, the draw signal). Exposures still
// come through the draw signal.
void platform_repaint_picture()
{
    if (main_window.picture == nullptr)
        return;
    if (!paint_at_once || !gtk_widget_is_drawable(main_window.picture)) {
        gtk_widget_queue_draw(main_window.picture);
        return;
    }
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    cairo_t* cr = gdk_cairo_create(gtk_widget_get_window(main_window.picture));
    G_GNUC_END_IGNORE_DEPRECATIONS
    paint(cr);
    cairo_destroy(cr);
}

namespace {

// The display's copy of the image, brought up to date; the image itself where the
// display cannot hold one.
cairo_surface_t* picture_to_paint()
{
    if (image_on_display)
        return shown_image();
    if (display_picture == nullptr) {
        display_picture = gdk_window_create_similar_surface(gtk_widget_get_window(main_window.picture),
                                                            CAIRO_CONTENT_COLOR, frame_width, frame_height);
        if (cairo_surface_status(display_picture) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(display_picture);
            display_picture = nullptr;
            return shown_image();
        }
        stale_first = 0;
        stale_last = frame_height - 1;
    }
    if (stale_first <= stale_last) {
        // Only the rows that changed cross to the display.
        cairo_t* copy = cairo_create(display_picture);
        cairo_set_source_surface(copy, shown_image(), 0, 0);
        cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
        cairo_rectangle(copy, 0, stale_first, frame_width, stale_last - stale_first + 1);
        cairo_fill(copy);
        cairo_destroy(copy);
        stale_first = frame_height;
        stale_last = -1;
    }
    return display_picture;
}

}  // namespace

// GTK has clipped the context to what needs painting.
void platform_paint_picture(int left, int top, int zoom_x, int zoom_y)
{
    if (paint_context == nullptr || shown_image() == nullptr)
        return;
    cairo_surface_t* picture = picture_to_paint();
    cairo_t* cr = paint_context;
    cairo_save(cr);
    int width = frame_width * zoom_x;
    int height = frame_height * zoom_y;
    GtkAllocation area;
    gtk_widget_get_allocation(main_window.picture, &area);
    if (left > 0 || top > 0 || width < area.width || height < area.height) {
        // Black around the picture, and none painted twice.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_rectangle(cr, 0, 0, area.width, area.height);
        cairo_rectangle(cr, left + width, top, -width, height);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
    }
    cairo_translate(cr, left, top);
    cairo_scale(cr, zoom_x, zoom_y);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, 0, 0, frame_width, frame_height);
    cairo_fill(cr);
    cairo_restore(cr);
}
