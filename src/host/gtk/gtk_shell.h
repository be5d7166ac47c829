// What the files of the GTK platform share: the main window's widgets, the window
// thread, and the pieces each file connects to the window.
#pragma once

#include <gtk/gtk.h>

#include "base/menu_commands.h"

struct MainWindow {
    GtkWidget* window;
    GtkWidget* menu_bar;
    GtkWidget* file_item;
    GtkWidget* picture;  // the drawing area: the client area of the picture
    GtkWidget* command_items[command_count];  // by Command
};
// All null before the window is created and after it is destroyed.
extern MainWindow main_window;

// GTK's start on the window thread, with the program's arguments (GTK takes its own
// options out of them). False without a display: the window then cannot be created.
bool start_gtk(int* argc, char*** argv);
// True on the thread that started GTK and runs its main loop.
bool on_window_thread();
// Whether GTK has its display; callable from any thread.
bool gtk_available();
// True once a close request has been posted: no frame starts after it.
bool close_request_posted();

// The menus after File, from command_menus, into the menu bar.
void add_command_menus(GtkWidget* menu_bar);
// The accelerator of a key press with Alt held, if it is one: on_command has run.
bool run_accelerator(const GdkEventKey* event);

// Each connects its own handlers to the new window's widgets; the picture's also makes
// the picture's image, black.
void connect_picture(GtkWidget* picture);
void connect_keyboard(GtkWidget* window);
void connect_pointer(GtkWidget* picture);
void connect_file_drop(GtkWidget* window);
// Frees the picture's image, once no tick or paint can come.
void release_picture();

// SDL serves only sound and joysticks. Each subsystem starts on its own, so that a
// missing audio device leaves the joysticks working; false when it cannot start.
bool start_sdl_subsystem(unsigned flags);
// Closes the audio device and the joysticks, at the end of the process.
void stop_sdl();
