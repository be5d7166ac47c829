// Message boxes.
#include "host/win32/win32_shell.h"

#include "base/platform.h"

namespace {

// Window thread only: the boxes it shows now (nested ones count), and whether the
// frame thread's box is up.
int window_thread_boxes = 0;
bool frame_box_up = false;

bool on_window_thread(HWND window) { return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId(); }

}  // namespace

void frame_box_shown(HWND window, bool shown)
{
    frame_box_up = shown;
    if (shown)
        EnableWindow(window, FALSE);
    else if (window_thread_boxes == 0)
        EnableWindow(window, TRUE);
}

// No icon, one OK button; the calling thread waits. A fatal box is also system-modal.
// On the window thread the box is the main window's own: modal to it (the box
// disables it and enables it again before it goes, so that it gets the focus back),
// above it. The frame thread's box has no owner, since owning would make that thread
// wait for the window thread, which may be waiting for the frame to end; the window
// thread disables the main window on its request instead, so that no close can reach
// it and wait there.
void platform_message_box(const std::string& caption, const std::string& text, MessageKind kind)
{
    UINT flags = MB_OK | MB_TOPMOST | (kind == MessageKind::fatal ? MB_SYSTEMMODAL : 0);
    HWND window = main_window();
    if (window == nullptr) {
        MessageBoxA(nullptr, text.c_str(), caption.c_str(), flags);
    } else if (on_window_thread(window)) {
        ++window_thread_boxes;
        MessageBoxA(window, text.c_str(), caption.c_str(), flags);
        --window_thread_boxes;
        // The box found the window disabled by the frame thread's box, which has gone since.
        if (window_thread_boxes == 0 && !frame_box_up && !IsWindowEnabled(window))
            EnableWindow(window, TRUE);
    } else {
        PostMessageA(window, box_shown_message, TRUE, 0);
        MessageBoxA(nullptr, text.c_str(), caption.c_str(), flags);
        PostMessageA(window, box_shown_message, FALSE, 0);
    }
}
