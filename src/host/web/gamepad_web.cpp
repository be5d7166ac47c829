// Joysticks 1 and 2: the Gamepad API's gamepads 0 and 1, polled before each frame. A
// page sees a gamepad only once one of its buttons has been pressed, so a joystick is
// captured whenever the browser has the API, with or without a gamepad yet.
#include <emscripten/html5.h>

#include "base/platform.h"
#include "host/events.h"
#include "host/web/gamepad_tracking.h"
#include "host/web/web_shell.h"

namespace {

struct CapturedJoystick {
    bool captured = false;
    JoystickTracker tracker;
};
CapturedJoystick joysticks[2];

bool any_button(const EmscriptenGamepadEvent& pad)
{
    for (int i = 0; i < pad.numButtons && i < 64; ++i)
        if (pad.digitalButton[i])
            return true;
    return false;
}

}  // namespace

bool platform_capture_joystick(int joystick)
{
    if (joystick != 1 && joystick != 2)
        return false;
    joysticks[joystick - 1].captured = emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS;
    return joysticks[joystick - 1].captured;
}

void poll_gamepads()
{
    if (!joysticks[0].captured && !joysticks[1].captured)
        return;
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS)
        return;
    for (int index = 0; index < 2; ++index) {
        CapturedJoystick& joystick = joysticks[index];
        if (!joystick.captured)
            continue;
        EmscriptenGamepadEvent pad{};
        bool connected = emscripten_get_gamepad_status(index, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected;
        double x = connected && pad.numAxes > 0 ? pad.axis[0] : 0.0;
        double y = connected && pad.numAxes > 1 ? pad.axis[1] : 0.0;
        JoystickChanges changes = track_gamepad(joystick.tracker, connected, x, y, connected && any_button(pad));
        if (changes.moved)
            on_joystick_move(index + 1, changes.x, changes.y);
        if (changes.fire_changed)
            on_joystick_button(index + 1, changes.fire);
    }
}
