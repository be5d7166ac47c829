// The main window, its menu bar, its picture area's size and full screen, the event
// loop and the close request.
#include <atomic>
#include <thread>
#include <unistd.h>

#include <gdk/gdkx.h>

#include "base/executable_path.h"
#include "base/platform.h"
#include "host/events.h"
#include "host/gtk/gtk_shell.h"

#include "host/gtk/data/mo5.xpm"

MainWindow main_window;

namespace {

std::thread::id window_thread;
std::atomic<bool> display_open{false};
std::atomic<bool> close_posted{false};
bool quit_requested = false;  // before the loop runs, it then does not start
bool quitting = false;

struct WindowSize {
    int area_width = 0;  // the picture area in the window, as last set
    int area_height = 0;
    bool full_screen = false;
    bool full_screen_by_window_manager = false;
    int x = 0;  // where the window was before full screen
    int y = 0;
};
WindowSize window_size;

gboolean handle_delete(GtkWidget*, GdkEvent*, gpointer)
{
    on_close_request();
    return TRUE;  // the release sequence destroys the window, or a running command defers it
}

void handle_destroy(GtkWidget*, gpointer)
{
    main_window = {};
    if (!quitting)
        on_destroy();
}

void handle_file_activate(GtkMenuItem*, gpointer) { on_file_command(); }

// A press and release on a menu-bar item without a submenu only highlights it when
// they come less than 500 ms apart: the release activates the command here instead.
gboolean handle_file_release(GtkWidget* item, GdkEventButton* event, gpointer)
{
    if (event->button != GDK_BUTTON_PRIMARY)
        return FALSE;
    gtk_menu_shell_activate_item(GTK_MENU_SHELL(main_window.menu_bar), item, TRUE);
    return TRUE;
}

gboolean handle_focus_out(GtkWidget*, GdkEventFocus*, gpointer)
{
    on_focus_out();
    return FALSE;
}

gboolean deliver_close_request(gpointer)
{
    if (main_window.window != nullptr)
        on_close_request();
    return G_SOURCE_REMOVE;
}

GtkWidget* make_menu_bar()
{
    GtkWidget* menu_bar = gtk_menu_bar_new();
    GtkWidget* file_item = gtk_menu_item_new_with_mnemonic("_File");
    g_signal_connect(file_item, "activate", G_CALLBACK(handle_file_activate), nullptr);
    g_signal_connect(file_item, "button-release-event", G_CALLBACK(handle_file_release), nullptr);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu_bar), file_item);
    add_command_menus(menu_bar);
    main_window.menu_bar = menu_bar;
    main_window.file_item = file_item;
    return menu_bar;
}

void set_window_icon(GtkWidget* window)
{
    GdkPixbuf* icon = gdk_pixbuf_new_from_xpm_data(mo5_icon_xpm);
    if (icon == nullptr)
        return;
    gtk_window_set_icon(GTK_WINDOW(window), icon);
    g_object_unref(icon);
}

void handle_picture_size(GtkWidget*, GdkRectangle* allocation, gpointer)
{
    on_picture_area_size(allocation->width, allocation->height);
}

// Full screen through the window manager where it offers it; without one (a bare X
// server) the window is moved and sized over the monitor itself.
bool window_manager_does_full_screen(GtkWidget* window)
{
    GdkScreen* screen = gtk_widget_get_screen(window);
    return GDK_IS_X11_SCREEN(screen) &&
           gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_WM_STATE_FULLSCREEN"));
}

void enter_full_screen(GtkWindow* window)
{
    gtk_window_get_position(window, &window_size.x, &window_size.y);
    gtk_widget_hide(main_window.menu_bar);
    gtk_window_set_resizable(window, TRUE);
    gtk_widget_set_size_request(main_window.picture, 1, 1);  // the area follows the window
    window_size.full_screen_by_window_manager = window_manager_does_full_screen(GTK_WIDGET(window));
    if (window_size.full_screen_by_window_manager) {
        gtk_window_fullscreen(window);
        return;
    }
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
    GdkMonitor* monitor = gdk_display_get_monitor_at_window(display, gtk_widget_get_window(GTK_WIDGET(window)));
    GdkRectangle geometry{0, 0, 0, 0};
    if (monitor != nullptr)
        gdk_monitor_get_geometry(monitor, &geometry);
    gtk_window_move(window, geometry.x, geometry.y);
    gtk_window_resize(window, geometry.width, geometry.height);
    gdk_window_raise(gtk_widget_get_window(GTK_WIDGET(window)));
}

void leave_full_screen(GtkWindow* window)
{
    if (window_size.full_screen_by_window_manager)
        gtk_window_unfullscreen(window);
    gtk_widget_show(main_window.menu_bar);
    gtk_widget_set_size_request(main_window.picture, window_size.area_width, window_size.area_height);
    gtk_window_resize(window, 1, 1);  // down to what the menu bar and the picture need
    gtk_window_set_resizable(window, FALSE);
    if (!window_size.full_screen_by_window_manager)
        gtk_window_move(window, window_size.x, window_size.y);
}

}  // namespace

bool start_gtk(int* argc, char*** argv)
{
    window_thread = std::this_thread::get_id();
    display_open.store(gtk_init_check(argc, argv) != FALSE);
    return display_open.load();
}

bool on_window_thread() { return std::this_thread::get_id() == window_thread; }

bool gtk_available() { return display_open.load(); }

bool close_request_posted() { return close_posted.load(std::memory_order_relaxed); }

std::string platform_program_path() { return executable_path(); }

// An empty or missing directory leaves the working directory as it is.
void platform_change_directory(const std::string& directory)
{
    if (::chdir(directory.c_str()) != 0)
        return;
}

// GTK has no window class to register: the class name is set at start-up.
bool platform_register_window_class() { return true; }

bool platform_create_main_window(int client_width, int client_height, const std::string& title)
{
    if (!gtk_available())
        return false;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    main_window.window = window;
    gtk_window_set_title(GTK_WINDOW(window), title.c_str());
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    set_window_icon(window);
    g_signal_connect(window, "delete-event", G_CALLBACK(handle_delete), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(handle_destroy), nullptr);
    g_signal_connect(window, "focus-out-event", G_CALLBACK(handle_focus_out), nullptr);

    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(window), box);
    gtk_box_pack_start(GTK_BOX(box), make_menu_bar(), FALSE, FALSE, 0);
    GtkWidget* picture = gtk_drawing_area_new();
    main_window.picture = picture;
    window_size = WindowSize{};
    window_size.area_width = client_width;
    window_size.area_height = client_height;
    gtk_widget_set_size_request(picture, client_width, client_height);
    gtk_box_pack_start(GTK_BOX(box), picture, TRUE, TRUE, 0);
    g_signal_connect(picture, "size-allocate", G_CALLBACK(handle_picture_size), nullptr);

    connect_picture(picture);
    connect_pointer(picture);
    connect_keyboard(window);
    connect_file_drop(window);
    gtk_widget_show_all(window);
    return true;
}

void platform_set_title(const std::string& title)
{
    if (main_window.window != nullptr)
        gtk_window_set_title(GTK_WINDOW(main_window.window), title.c_str());
}

// The window is not resizable: it takes the size that the menu bar and the picture
// area ask for.
void platform_set_picture_area_size(int width, int height)
{
    window_size.area_width = width;
    window_size.area_height = height;
    if (main_window.picture != nullptr && !window_size.full_screen)
        gtk_widget_set_size_request(main_window.picture, width, height);
}

void platform_set_full_screen(bool on)
{
    if (main_window.window == nullptr || on == window_size.full_screen)
        return;
    window_size.full_screen = on;
    if (on)
        enter_full_screen(GTK_WINDOW(main_window.window));
    else
        leave_full_screen(GTK_WINDOW(main_window.window));
}

void platform_run_event_loop()
{
    if (!quit_requested)
        gtk_main();
}

// From any thread: the frame thread posts the close of a fatal report.
void platform_post_close_request()
{
    close_posted.store(true, std::memory_order_relaxed);
    g_idle_add_full(G_PRIORITY_DEFAULT, deliver_close_request, nullptr, nullptr);
}

void platform_quit()
{
    quit_requested = true;
    release_picture();
    if (main_window.window != nullptr) {
        quitting = true;
        gtk_widget_destroy(main_window.window);
        quitting = false;
    }
    if (gtk_main_level() > 0)
        gtk_main_quit();
}

void platform_run_pending_events()
{
    if (!g_main_context_iteration(nullptr, FALSE))
        g_usleep(1000);
}
