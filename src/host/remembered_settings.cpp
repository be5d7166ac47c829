/*
 * Keeps two sets of values: the live settings the program runs on, and the file's own, which are
 * what gets written. Command-line options change only the live set, menu choices change both. With
 * zoom 2 in the file and 4 on the command line, a later change of speed still writes zoom 2.
 */
#include "host/remembered_settings.h"

#include <cstdio>
#include <string>

#include "host/settings_file.h"

namespace {

struct Remembered {
    std::string path;    // "" until loaded: nothing is written
    Settings from_file;  // the file's values, with the user's later choices
};
Remembered remembered;

void save()
{
    if (remembered.path.empty())
        return;
    std::string reason;
    if (!save_settings_file(remembered.path, remembered.from_file, reason))
        std::fprintf(stderr, "mo5: settings file %s: cannot be written: %s\n", remembered.path.c_str(),
                     reason.c_str());
}

}  // namespace

void load_remembered_settings(const DesktopOptions& options)
{
    apply_default_settings();
    remembered.path = settings_file_path();
    load_settings_file(remembered.path, settings);
    // Copied before the options are applied; copied after them, an option meant for one run would
    // reach the file at the next save.
    remembered.from_file = settings;
    if (options.zoom != 0)
        settings.zoom_x = settings.zoom_y = options.zoom;
    // Unlimited wins when both speeds are given, and a percentage overrides an unlimited speed
    // from the file.
    if (options.unlimited_speed) {
        settings.unlimited_speed = 1;
    } else if (options.speed_percent != 0) {
        settings.unlimited_speed = 0;
        settings.speed_percent = options.speed_percent;
    }
    if (options.smooth_picture)
        settings.smooth_picture = 1;
}

void remember_zoom(int zoom)
{
    settings.zoom_x = settings.zoom_y = remembered.from_file.zoom_x = remembered.from_file.zoom_y = zoom;
    save();
}

void remember_speed(int speed_percent, bool unlimited)
{
    settings.unlimited_speed = remembered.from_file.unlimited_speed = unlimited ? 1 : 0;
    if (!unlimited)
        settings.speed_percent = remembered.from_file.speed_percent = speed_percent;
    save();
}

void remember_smooth_picture(bool smooth)
{
    settings.smooth_picture = remembered.from_file.smooth_picture = smooth ? 1 : 0;
    save();
}

void reset_remembered_settings() { remembered = Remembered{}; }
