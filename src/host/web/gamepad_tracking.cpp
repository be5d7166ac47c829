/*
 * Turns gamepad polls into joystick changes, keeping in the caller's tracker what was last
 * reported so that small jitter sends nothing.
 */
#include "host/web/gamepad_tracking.h"

#include <cmath>

namespace {

uint32_t distance(uint32_t a, uint32_t b) { return a > b ? a - b : b - a; }

}  // namespace

uint32_t joystick_position(double axis)
{
    // NaN would pass both range tests below and reach lround, which has no defined result for it.
    if (std::isnan(axis))
        return joystick_centre;
    if (axis <= -1.0)
        return 0;
    if (axis >= 1.0)
        return 65535;
    // Axis 0 gives 32767.5, rounded away from zero to 32768, exactly joystick_centre.
    return static_cast<uint32_t>(std::lround((axis + 1.0) * 32767.5));
}

JoystickChanges track_gamepad(JoystickTracker& tracker, bool connected, double axis_x, double axis_y,
                              bool any_button)
{
    JoystickChanges changes;
    uint32_t x = connected ? joystick_position(axis_x) : joystick_centre;
    uint32_t y = connected ? joystick_position(axis_y) : joystick_centre;
    // Measured from the last report, not the last poll, so slow drift adds up: 4, 8, then 12 is
    // sent.
    if (distance(x, tracker.reported_x) >= joystick_change_threshold ||
        distance(y, tracker.reported_y) >= joystick_change_threshold) {
        tracker.reported_x = x;
        tracker.reported_y = y;
        changes.moved = true;
        changes.x = x;
        changes.y = y;
    }
    bool fire = connected && any_button;
    if (fire != tracker.fire) {
        tracker.fire = fire;
        changes.fire_changed = true;
        changes.fire = fire;
    }
    return changes;
}
