// The menus after File, built from command_menus: check items for the check and radio
// items alike (the host keeps one of a group checked), the accelerators shown with
// Alt, and those keys recognised in the key handler, so that they work in full screen
// too, where the hidden menu bar takes no accelerator.
#include "base/platform.h"
#include "host/events.h"
#include "host/gtk/gtk_shell.h"

namespace {

bool showing_state = false;  // the host sets a check: no command

void handle_command_activate(GtkMenuItem*, gpointer data)
{
    if (!showing_state)
        on_command(static_cast<Command>(GPOINTER_TO_INT(data)));
}

guint accelerator_keyval(char key)
{
    if (key == enter_accelerator)
        return GDK_KEY_Return;
    return gdk_unicode_to_keyval(static_cast<guint32>(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key));
}

GtkWidget* make_item(const MenuItem& item)
{
    GtkWidget* widget = item.kind == MenuItemKind::plain ? gtk_menu_item_new_with_mnemonic(item.text)
                                                         : gtk_check_menu_item_new_with_mnemonic(item.text);
    if (item.kind == MenuItemKind::radio)
        gtk_check_menu_item_set_draw_as_radio(GTK_CHECK_MENU_ITEM(widget), TRUE);
    if (item.accelerator != no_accelerator) {
        GtkWidget* label = gtk_bin_get_child(GTK_BIN(widget));
        if (GTK_IS_ACCEL_LABEL(label))
            gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), accelerator_keyval(item.accelerator), GDK_MOD1_MASK);
    }
    g_signal_connect(widget, "activate", G_CALLBACK(handle_command_activate),
                     GINT_TO_POINTER(static_cast<int>(item.command)));
    main_window.command_items[static_cast<int>(item.command)] = widget;
    return widget;
}

// The command of a key with Alt held: by its letter or digit, or Enter. Where the
// layout puts the digit on the key's shifted level (AZERTY), the key's other levels in
// the same group count too, as the Windows virtual keys do.
bool accelerator_command(const GdkEventKey* event, Command& command)
{
    switch (event->keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter: return command_for_accelerator(enter_accelerator, command);
    default: break;
    }
    auto chooses = [&command](guint keyval) {
        guint32 code = gdk_keyval_to_unicode(gdk_keyval_to_upper(keyval));
        bool letter_or_digit = (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9');
        return letter_or_digit && command_for_accelerator(static_cast<char>(code), command);
    };
    if (chooses(event->keyval))
        return true;
    GdkKeymapKey* keys = nullptr;
    guint* keyvals = nullptr;
    gint count = 0;
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    bool found = false;
    if (gdk_keymap_get_entries_for_keycode(keymap, event->hardware_keycode, &keys, &keyvals, &count)) {
        for (gint i = 0; i < count && !found; ++i)
            found = keys[i].group == event->group && chooses(keyvals[i]);
        g_free(keys);
        g_free(keyvals);
    }
    return found;
}

}  // namespace

void add_command_menus(GtkWidget* menu_bar)
{
    for (const Menu& menu : command_menus) {
        GtkWidget* title = gtk_menu_item_new_with_mnemonic(menu.title);
        GtkWidget* items = gtk_menu_new();
        for (int i = 0; i < menu.item_count; ++i) {
            if (menu.items[i].separator_before)
                gtk_menu_shell_append(GTK_MENU_SHELL(items), gtk_separator_menu_item_new());
            gtk_menu_shell_append(GTK_MENU_SHELL(items), make_item(menu.items[i]));
        }
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(title), items);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu_bar), title);
    }
}

bool run_accelerator(const GdkEventKey* event)
{
    if ((event->state & GDK_MOD1_MASK) == 0)
        return false;
    Command command;
    if (!accelerator_command(event, command))
        return false;
    on_command(command);
    return true;
}

void platform_set_menu_check(Command command, bool checked)
{
    GtkWidget* item = main_window.command_items[static_cast<int>(command)];
    if (item == nullptr || !GTK_IS_CHECK_MENU_ITEM(item))
        return;
    showing_state = true;  // setting the state activates the item
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), checked ? TRUE : FALSE);
    showing_state = false;
}

void platform_set_menu_enabled(Command command, bool enabled)
{
    GtkWidget* item = main_window.command_items[static_cast<int>(command)];
    if (item != nullptr)
        gtk_widget_set_sensitive(item, enabled ? TRUE : FALSE);
}
