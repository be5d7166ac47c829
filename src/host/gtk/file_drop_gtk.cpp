// A snapshot file dropped on the window is loaded as if chosen in the File dialog.
#include <string>

#include "host/events.h"
#include "host/gtk/gtk_shell.h"

namespace {

enum DropTarget : guint { uri_list };

// Loaded once the drop is finished: the load may show a message box.
gboolean load_dropped_file(gpointer data)
{
    gchar* path = static_cast<gchar*>(data);
    if (main_window.window != nullptr)
        on_open_file(path);
    g_free(path);
    return G_SOURCE_REMOVE;
}

// The first local file of the drop; the others are ignored. GTK finishes the drop.
void handle_drop(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* data, guint, guint, gpointer)
{
    gchar** uris = gtk_selection_data_get_uris(data);
    gchar* path = nullptr;
    for (gchar** uri = uris; uri != nullptr && *uri != nullptr && path == nullptr; ++uri)
        path = g_filename_from_uri(*uri, nullptr, nullptr);
    g_strfreev(uris);
    if (path != nullptr)
        g_idle_add(load_dropped_file, path);
}

}  // namespace

void connect_file_drop(GtkWidget* window)
{
    static const GtkTargetEntry targets[] = {{const_cast<gchar*>("text/uri-list"), 0, uri_list}};
    gtk_drag_dest_set(window, GTK_DEST_DEFAULT_ALL, targets, G_N_ELEMENTS(targets), GDK_ACTION_COPY);
    g_signal_connect(window, "drag-data-received", G_CALLBACK(handle_drop), nullptr);
}
