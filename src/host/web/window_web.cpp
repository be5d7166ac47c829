// The page as the main window: the canvas, the tab's visibility, the close request and
// the end. The browser runs the event loop; the program's start only connects to it.
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>
#include <unistd.h>

#include "base/platform.h"
#include "host/events.h"
#include "host/web/web_shell.h"

namespace {

bool window_exists = false;
bool close_posted = false;
bool stopped = false;
bool close_delivery_queued = false;

EM_BOOL handle_visibility(int, const EmscriptenVisibilityChangeEvent* event, void*)
{
    set_page_hold(PageHold::tab_hidden, event->hidden != 0);
    return EM_FALSE;
}

void deliver_close_request(void*)
{
    close_delivery_queued = false;
    if (window_exists && !stopped)
        on_close_request();
}

// The request runs on a later turn of the page's loop, never inside the frame or the
// command that posted it; while a message box is shown it waits for its OK, as the
// desktop programs' close comes after the fatal box.
void queue_close_delivery()
{
    if (close_delivery_queued || mo5_js_box_shown())
        return;
    close_delivery_queued = true;
    emscripten_set_timeout(deliver_close_request, 0, nullptr);
}

}  // namespace

bool close_request_posted() { return close_posted; }
bool page_stopped() { return stopped; }

// The last box of the queue has been acknowledged.
extern "C" EMSCRIPTEN_KEEPALIVE void web_boxes_dismissed()
{
    if (close_posted)
        queue_close_delivery();
}

// The program lives in the root of the in-memory file system; the snapshots that reach
// the page are written under /snapshots.
std::string platform_program_path() { return "/mo5"; }

void platform_change_directory(const std::string& directory)
{
    if (directory.empty() || ::chdir(directory.c_str()) != 0)
        return;
}

// A page has no window class to register.
bool platform_register_window_class() { return true; }

bool platform_create_main_window(int client_width, int client_height, const std::string& title)
{
    if (!mo5_js_create_page(client_width, client_height, title.c_str()))
        return false;
    window_exists = true;
    connect_input();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, handle_visibility);
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        set_page_hold(PageHold::tab_hidden, visibility.hidden != 0);
    return true;
}

// The browser's own loop delivers everything once the program's start has returned
// (the runtime stays alive after main).
void platform_run_event_loop() {}

void platform_post_close_request()
{
    close_posted = true;
    queue_close_delivery();
}

// A page cannot close itself: it shows that the machine has stopped, and keeps the last
// picture.
void platform_quit()
{
    if (stopped)
        return;
    stopped = true;
    window_exists = false;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    mo5_js_close_audio();
    mo5_js_show_stopped();
}

// Frames run only from the page's own timer, on this one thread: a wait for a running
// frame never has to let anything else run.
void platform_run_pending_events() {}
