// The mouse as the light pen, in drawing-area pixels.
#include <cstdint>

#include "host/events.h"
#include "host/gtk/gtk_shell.h"

namespace {

// A position left of or above the picture becomes one far outside it, which the host
// input ignores like any other outside the picture.
uint32_t client_coordinate(double value) { return value < 0 ? UINT32_MAX : static_cast<uint32_t>(value); }

gboolean handle_motion(GtkWidget*, GdkEventMotion* event, gpointer)
{
    on_mouse_move(client_coordinate(event->x), client_coordinate(event->y));
    return TRUE;
}

// A pointer that jumps into the picture in one move brings an enter event and no motion;
// its position counts as a move, as Windows reports one on entering.
gboolean handle_enter(GtkWidget*, GdkEventCrossing* event, gpointer)
{
    on_mouse_move(client_coordinate(event->x), client_coordinate(event->y));
    return FALSE;
}

gboolean handle_button_press(GtkWidget*, GdkEventButton* event, gpointer)
{
    if (event->type == GDK_BUTTON_PRESS && event->button == GDK_BUTTON_PRIMARY)
        on_left_button(true);
    return TRUE;
}

// GTK delivers the release to the widget that saw the press, also outside the window:
// the pen's button never stays down.
gboolean handle_button_release(GtkWidget*, GdkEventButton* event, gpointer)
{
    if (event->button == GDK_BUTTON_PRIMARY)
        on_left_button(false);
    return TRUE;
}

}  // namespace

void connect_pointer(GtkWidget* picture)
{
    gtk_widget_add_events(picture, GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
    g_signal_connect(picture, "motion-notify-event", G_CALLBACK(handle_motion), nullptr);
    g_signal_connect(picture, "enter-notify-event", G_CALLBACK(handle_enter), nullptr);
    g_signal_connect(picture, "button-press-event", G_CALLBACK(handle_button_press), nullptr);
    g_signal_connect(picture, "button-release-event", G_CALLBACK(handle_button_release), nullptr);
}
