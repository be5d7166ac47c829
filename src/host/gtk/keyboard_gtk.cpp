// Key-down and key-up as host scan codes; system keys are GTK's.
#include "host/events.h"
#include "host/gtk/gtk_shell.h"
#include "host/gtk/scan_codes.h"

namespace {

constexpr int left_alt = 0x38;
constexpr int right_alt = 0x138;
constexpr int f10 = 0x44;

// What Windows reports as system keys: the Alt keys, F10, and any key while Alt is
// held; and every key while the menu bar has the keyboard (after F10). They go to GTK
// (menu mnemonics, the menu bar), never to the machine.
bool system_key(const GdkEventKey* event, int scan_code)
{
    return (event->state & GDK_MOD1_MASK) != 0 || scan_code == left_alt || scan_code == right_alt ||
           scan_code == f10 || gtk_widget_has_grab(main_window.menu_bar);
}

gboolean handle_key_press(GtkWidget*, GdkEventKey* event, gpointer)
{
    int scan_code = scan_code_from_keycode(event->hardware_keycode);
    if (scan_code >= 0 && (event->state & GDK_MOD1_MASK) != 0 && run_accelerator(event))
        return TRUE;
    if (scan_code < 0 || system_key(event, scan_code))
        return FALSE;
    on_key(scan_code, true);
    return TRUE;  // no focus moves, no accelerators: the machine has the keyboard
}

gboolean handle_key_release(GtkWidget*, GdkEventKey* event, gpointer)
{
    int scan_code = scan_code_from_keycode(event->hardware_keycode);
    if (scan_code < 0)
        return FALSE;
    if (system_key(event, scan_code)) {
        on_system_key_up(scan_code);
        return FALSE;
    }
    on_key(scan_code, false);
    return TRUE;
}

}  // namespace

void connect_keyboard(GtkWidget* window)
{
    g_signal_connect(window, "key-press-event", G_CALLBACK(handle_key_press), nullptr);
    g_signal_connect(window, "key-release-event", G_CALLBACK(handle_key_release), nullptr);
}
