// A gamepad as one of the game extension's joysticks: what each poll tells the host
// input, with the desktop programs' change threshold.
#pragma once

#include <cstdint>

constexpr uint32_t joystick_centre = 32768;
constexpr uint32_t joystick_change_threshold = 10;

// The last position and fire state sent for one joystick; centred, fire up, at first.
struct JoystickTracker {
    uint32_t reported_x = joystick_centre;
    uint32_t reported_y = joystick_centre;
    bool fire = false;
};

struct JoystickChanges {
    bool moved = false;  // x and y to send as a move
    uint32_t x = joystick_centre;
    uint32_t y = joystick_centre;
    bool fire_changed = false;  // fire to send as a button
    bool fire = false;
};

// A Gamepad API axis, -1 (left, up) to 1, as a joystick position 0..65535.
uint32_t joystick_position(double axis);

// One poll of a gamepad: its first two axes and whether any button is pressed. A
// gamepad that is not connected (gone, or never there) reads as centred with no button.
JoystickChanges track_gamepad(JoystickTracker& tracker, bool connected, double axis_x, double axis_y,
                              bool any_button);
