// The keyboard by key position (KeyboardEvent.code), the mouse on the canvas as the
// light pen, and the loss of the focus. Keys with Alt held are the page's and the
// browser's, never the machine's; every other key that has a scan code is the
// machine's, and its default action (Tab's focus move, Space's scroll) is prevented.
#include <cstdint>

#include <emscripten/html5.h>

#include "host/events.h"
#include "host/web/key_codes.h"
#include "host/web/web_shell.h"

namespace {

constexpr int left_alt = 0x38;
constexpr int right_alt = 0x138;
constexpr const char* canvas = "#screen";

bool system_key(const EmscriptenKeyboardEvent* event, int scan_code)
{
    return event->altKey != 0 || scan_code == left_alt || scan_code == right_alt;
}

// While a message box is shown its OK has the keyboard.
EM_BOOL handle_key(int event_type, const EmscriptenKeyboardEvent* event, void*)
{
    if (page_stopped() || mo5_js_box_shown())
        return EM_FALSE;
    int scan_code = scan_code_from_key_code(event->code);
    if (scan_code < 0)
        return EM_FALSE;
    bool down = event_type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (system_key(event, scan_code)) {
        if (!down)
            on_system_key_up(scan_code);
        return EM_FALSE;
    }
    on_key(scan_code, down);
    return EM_TRUE;
}

// A position left of or above the canvas becomes one far outside it, which the host
// input ignores like any other outside the picture.
uint32_t client_coordinate(long value) { return value < 0 ? UINT32_MAX : static_cast<uint32_t>(value); }

EM_BOOL handle_mouse_move(int, const EmscriptenMouseEvent* event, void*)
{
    if (page_stopped())
        return EM_FALSE;
    on_mouse_move(client_coordinate(event->targetX), client_coordinate(event->targetY));
    return EM_FALSE;
}

EM_BOOL handle_mouse_down(int, const EmscriptenMouseEvent* event, void*)
{
    if (page_stopped() || event->button != 0)
        return EM_FALSE;
    on_mouse_move(client_coordinate(event->targetX), client_coordinate(event->targetY));
    on_left_button(true);
    return EM_TRUE;  // no text selection, no drag of the picture
}

// Watched on the whole document: a button pressed on the canvas and released
// anywhere lets the pen's button go.
EM_BOOL handle_mouse_up(int, const EmscriptenMouseEvent* event, void*)
{
    if (page_stopped() || event->button != 0)
        return EM_FALSE;
    on_left_button(false);
    return EM_FALSE;
}

EM_BOOL handle_blur(int, const EmscriptenFocusEvent*, void*)
{
    if (!page_stopped())
        on_focus_out();
    return EM_FALSE;
}

}  // namespace

void connect_input()
{
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, handle_key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, handle_key);
    emscripten_set_mousemove_callback(canvas, nullptr, EM_FALSE, handle_mouse_move);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, handle_mouse_down);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, handle_mouse_up);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, handle_blur);
}

// A box takes the keyboard from the machine, as a desktop box takes the focus.
extern "C" EMSCRIPTEN_KEEPALIVE void web_focus_out()
{
    if (!page_stopped())
        on_focus_out();
}
