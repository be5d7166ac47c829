/*
 * Defines the single settings record, which is all zeros, zoom included, until
 * apply_default_settings or another writer fills it.
 */
#include "base/settings.h"

Settings settings;

void apply_default_settings()
{
    settings.speed_percent = 100;
    settings.refresh_per_second = 10;
    settings.zoom_x = 2;
    settings.zoom_y = 2;
    settings.light_pen_enabled = 1;
    settings.game_extension_present = 1;
    settings.port_a_bit7_high = 1;
    settings.unlimited_speed = 0;
    settings.smooth_picture = 0;
    settings.warn_missing_joystick = 1;
}
