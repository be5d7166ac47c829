// Joystick capture: MM_JOY1MOVE, MM_JOY2MOVE and the button messages to the main window,
// a position message only when the position has moved by the threshold.
#include "base/platform.h"
#include "host/win32/win32_shell.h"

namespace {
constexpr UINT movement_threshold = 10;
}  // namespace

bool platform_capture_joystick(int joystick)
{
    if (joystick != 1 && joystick != 2)
        return false;
    UINT id = joystick == 1 ? JOYSTICKID1 : JOYSTICKID2;
    MMRESULT captured = joySetCapture(main_window(), id, 0, TRUE);
    joySetThreshold(id, movement_threshold);  // whether or not the capture succeeded
    return captured == JOYERR_NOERROR;
}
