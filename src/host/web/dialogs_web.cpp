// The message boxes as the page's modal dialogs, and the open-file dialog as the
// browser's file picker. Neither can wait on a page: a box is queued and the call
// returns; the picker answers later, and its answer then runs the File command with
// the file already chosen. The snapshots that arrive without the picker (dropped on the
// page, or named by its address) go to the File command as a dropped file does.
#include <optional>
#include <string>

#include <emscripten/emscripten.h>

#include "base/platform.h"
#include "host/events.h"
#include "host/web/web_shell.h"

namespace {

std::optional<std::string> picked_file;  // the picker's answer, for the command it starts

}  // namespace

// A fatal box from a frame: the frame runner returns at once after the report, and the
// close request posted with it stops every further frame, so the frame that asked is
// not continued; the release waits for the box's OK (window_web.cpp).
void platform_message_box(const std::string& caption, const std::string& text, MessageKind kind)
{
    mo5_js_show_box(caption.c_str(), text.c_str(), kind == MessageKind::fatal);
}

std::optional<std::string> platform_open_file_dialog(const std::string&)
{
    std::optional<std::string> answer = picked_file;
    picked_file.reset();
    return answer;
}

// The File button opened the picker: the machine waits, as behind a desktop dialog.
extern "C" EMSCRIPTEN_KEEPALIVE void web_file_picker_opened() { set_page_hold(PageHold::file_picker, true); }

// The picker's answer, a file written into the in-memory file system, or nullptr when
// it was cancelled. A file set on the input without the button (by a test's WebDriver)
// comes here too.
extern "C" EMSCRIPTEN_KEEPALIVE void web_file_picked(const char* path)
{
    set_page_hold(PageHold::file_picker, false);
    if (page_stopped())
        return;
    if (path != nullptr)
        picked_file = std::string(path);
    on_file_command();
    picked_file.reset();
}

extern "C" EMSCRIPTEN_KEEPALIVE void web_open_file(const char* path)
{
    if (!page_stopped() && path != nullptr)
        on_open_file(path);
}
