// The built-in options of the emulation and its window.
#pragma once

#include <cstdint>

struct Settings {
    int32_t speed_percent;
    int32_t refresh_per_second;
    int32_t zoom_x;
    int32_t zoom_y;
    int32_t light_pen_enabled;
    int32_t game_extension_present;
    int32_t port_a_bit7_high;
    // The desktop programs' own options, remembered in their settings file.
    int32_t unlimited_speed;        // frames back to back, whatever speed_percent says
    int32_t smooth_picture;         // each finished frame presented once, whole
    int32_t warn_missing_joystick;  // the warning box when no joystick is found
};

extern Settings settings;

void apply_default_settings();
