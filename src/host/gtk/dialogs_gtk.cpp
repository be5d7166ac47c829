// The message boxes, the open-file dialog and the save dialog.
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "base/platform.h"
#include "host/gtk/file_names.h"
#include "host/gtk/gtk_shell.h"

namespace {

struct BoxRequest {
    const std::string* caption;
    const std::string* text;
    MessageKind kind;
    bool done;
};

// A box asked for by the frame thread is shown by the window thread; the request
// passes under this mutex, so its texts are seen whole there.
std::mutex box_mutex;
std::condition_variable box_done;
BoxRequest* pending_box = nullptr;

GtkWindow* owner() { return main_window.window != nullptr ? GTK_WINDOW(main_window.window) : nullptr; }

// No icon and one OK button; the box stays until it is acknowledged, even if the main
// window goes meanwhile.
void show_box(const std::string& caption, const std::string& text, MessageKind)
{
    if (!gtk_available()) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return;
    }
    GtkWidget* box = gtk_message_dialog_new(owner(), GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER,
                                            GTK_BUTTONS_OK, "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(box), caption.c_str());
    gtk_window_set_keep_above(GTK_WINDOW(box), TRUE);
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
}

gboolean show_pending_box(gpointer)
{
    BoxRequest* request;
    {
        std::lock_guard<std::mutex> lock(box_mutex);
        request = pending_box;
        pending_box = nullptr;
    }
    if (request == nullptr)
        return G_SOURCE_REMOVE;
    show_box(*request->caption, *request->text, request->kind);
    {
        std::lock_guard<std::mutex> lock(box_mutex);
        request->done = true;
    }
    box_done.notify_all();
    return G_SOURCE_REMOVE;
}

GtkFileFilter* add_filter(GtkFileChooser* chooser, const char* name, const char* pattern)
{
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, name);
    gtk_file_filter_add_pattern(filter, pattern);
    gtk_file_chooser_add_filter(chooser, filter);
    return filter;
}

}  // namespace

// The frame thread's box waits for the window thread, which keeps its events flowing
// in all of its own waits; only one frame thread exists, so one request at a time.
void platform_message_box(const std::string& caption, const std::string& text, MessageKind kind)
{
    if (on_window_thread() || !gtk_available()) {
        show_box(caption, text, kind);
        return;
    }
    BoxRequest request{&caption, &text, kind, false};
    std::unique_lock<std::mutex> lock(box_mutex);
    pending_box = &request;
    g_idle_add_full(G_PRIORITY_DEFAULT, show_pending_box, nullptr, nullptr);
    box_done.wait(lock, [&request] { return request.done; });
}

// GTK's patterns match case, the Windows dialog's do not: the MR5 filter spells both.
std::optional<std::string> platform_open_file_dialog(const std::string& initial_directory)
{
    if (!gtk_available())
        return std::nullopt;
    GtkWidget* dialog = gtk_file_chooser_dialog_new("Open", owner(), GTK_FILE_CHOOSER_ACTION_OPEN,
                                                    "_Cancel", GTK_RESPONSE_CANCEL, "_Open",
                                                    GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    GtkFileFilter* mr5_files = add_filter(chooser, "MR5 Files (*.mr5)", "*.[mM][rR]5");
    add_filter(chooser, "All Files (*.*)", "*");
    gtk_file_chooser_set_filter(chooser, mr5_files);
    if (!initial_directory.empty())
        gtk_file_chooser_set_current_folder(chooser, initial_directory.c_str());
    std::optional<std::string> chosen;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        if (gchar* name = gtk_file_chooser_get_filename(chooser)) {
            chosen = with_default_extension(name, "mr5");
            g_free(name);
        }
    }
    gtk_widget_destroy(dialog);
    return chosen;
}

namespace {

// GTK asks before replacing the file named as typed; a name that gains the default
// extension afterwards may name another file, which is asked about here in the same
// words.
bool confirm_replace(GtkWidget* parent, const std::string& path)
{
    gchar* name = g_path_get_basename(path.c_str());
    GtkWidget* question = gtk_message_dialog_new(GTK_WINDOW(parent), GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION,
                                                 GTK_BUTTONS_NONE, "A file named \u201c%s\u201d already exists.  Do you want to replace it?", name);
    g_free(name);
    gtk_dialog_add_buttons(GTK_DIALOG(question), "_Cancel", GTK_RESPONSE_CANCEL, "_Replace", GTK_RESPONSE_ACCEPT,
                           nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(question), GTK_RESPONSE_ACCEPT);
    bool replace = gtk_dialog_run(GTK_DIALOG(question)) == GTK_RESPONSE_ACCEPT;
    gtk_widget_destroy(question);
    return replace;
}

}  // namespace

std::optional<std::string> platform_save_file_dialog(const std::string& initial_directory,
                                                     const std::string& initial_name)
{
    if (!gtk_available())
        return std::nullopt;
    GtkWidget* dialog = gtk_file_chooser_dialog_new("Save snapshot", owner(), GTK_FILE_CHOOSER_ACTION_SAVE,
                                                    "_Cancel", GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT,
                                                    nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    GtkFileFilter* mr5_files = add_filter(chooser, "MR5 Files (*.mr5)", "*.[mM][rR]5");
    add_filter(chooser, "All Files (*.*)", "*");
    gtk_file_chooser_set_filter(chooser, mr5_files);
    if (!initial_directory.empty())
        gtk_file_chooser_set_current_folder(chooser, initial_directory.c_str());
    gtk_file_chooser_set_current_name(chooser, initial_name.c_str());
    std::optional<std::string> chosen;
    while (!chosen && gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        gchar* name = gtk_file_chooser_get_filename(chooser);
        if (name == nullptr)
            continue;
        std::string path = with_default_extension(name, "mr5");
        bool typed_as_is = path == name;
        g_free(name);
        if (typed_as_is || !g_file_test(path.c_str(), G_FILE_TEST_EXISTS) || confirm_replace(dialog, path))
            chosen = path;
    }
    gtk_widget_destroy(dialog);
    return chosen;
}
