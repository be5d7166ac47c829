/*
 * Turns menu choices into changes of the run state, then brings frames, sound and title in line
 * with it. Work on the machine sits between a hold and its release: hold_machine with
 * release_machine for a moment's work, stop_machine with go_on_machine where a dialog may take
 * long. Both releases look at the pause flag, so a paused machine stays held after either pair.
 */
#include "host/machine_commands.h"

#include <optional>

#include "base/platform.h"
#include "base/reports.h"
#include "base/settings.h"
#include "host/file_command.h"
#include "host/machine_run.h"
#include "host/module_directory.h"
#include "host/remembered_settings.h"
#include "host/timers.h"
#include "snapshot/snapshot_writer.h"
#include "timing/reset_line.h"

void toggle_pause()
{
    if (!machine_loaded())
        return;
    // The flag is cleared before go_on_machine, which does nothing for the frames while the
    // machine still counts as paused.
    if (machine_paused()) {
        set_machine_paused(false);
        go_on_machine();
    } else {
        stop_machine();
        set_machine_paused(true);
    }
    show_machine_state();
}

void reset_machine_line()
{
    if (!machine_loaded())
        return;
    hold_machine();
    pulse_reset_line();
    release_machine();
}

void restart_snapshot()
{
    if (machine_loaded() && !last_loaded_snapshot().empty())
        load_snapshot_from(last_loaded_snapshot());
}

void split_path(const std::string& path, std::string& folder, std::string& name)
{
#ifdef _WIN32
    size_t separator = path.find_last_of("/\\:");
#else
    size_t separator = path.rfind('/');
#endif
    // "games/one" gives "games/" and "one"; a bare "one" gives an empty folder and "one".
    folder = separator == std::string::npos ? "" : path.substr(0, separator + 1);
    name = separator == std::string::npos ? path : path.substr(separator + 1);
}

void save_snapshot_command()
{
    if (!machine_loaded())
        return;
    // Held from the choice on: what is saved is the machine the user saw then.
    stop_machine();
    std::string folder, name;
    split_path(last_loaded_snapshot(), folder, name);
    if (folder.empty())
        folder = module_directory();
    std::optional<std::string> path = platform_save_file_dialog(folder, name);
    std::string reason;
    if (path && !save_snapshot_file(*path, reason))
        report_warning_text("Cannot save " + *path + ": " + reason);
    go_on_machine();
}

void set_speed(int speed_percent, bool unlimited)
{
    // With unlimited set, the percentage passed in is not stored.
    remember_speed(speed_percent, unlimited);
    set_machine_silent(unlimited);
    start_timers();
    update_machine_sound();
}
