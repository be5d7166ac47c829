#include "host/file_command.h"

#include "audio/audio_output.h"
#include "base/platform.h"
#include "base/reports.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "snapshot/snapshot.h"
#include "timing/frame_runner.h"

namespace {

bool file_command_active = false;

#ifdef _WIN32
constexpr const char* path_separators = "\\/:";  // a drive's colon ends a directory too
#else
constexpr const char* path_separators = "/";
#endif

void load_chosen_file(const std::string& path)
{
    if (load_snapshot_file(path) == SnapshotRead::cannot_open)
        report_fatal(string_file_open_error);
}

// path: the file to load, or nullptr to ask the user in the dialog.
void run_load_command(const std::string* path)
{
    if (file_command_active)
        return;  // the dialog is modal: a second File command does nothing
    file_command_active = true;
    pause_audio();
    // Wait for a running frame without blocking the window thread: that frame may be
    // waiting for the window thread to show its message box.
    raise_file_hold();
    while (!frame_hold_free())
        platform_run_pending_events();
    int cancelled = 0;
    if (path != nullptr)
        load_chosen_file(*path);
    else
        cancelled = load_snapshot();
    if (cancelled == 0) {
        release_file_hold();
        restart_audio();
    }
    file_command_active = false;
}

}  // namespace

std::string module_directory()
{
    std::string path = platform_program_path();
    size_t separator = path.find_last_of(path_separators);
    if (separator == std::string::npos)
        return {};
    return path.substr(0, separator + 1);
}

void enter_module_directory() { platform_change_directory(module_directory()); }

bool file_command_running() { return file_command_active; }

int load_snapshot()
{
    std::optional<std::string> path = platform_open_file_dialog(module_directory());
    if (!path)
        return 1;
    load_chosen_file(*path);
    return 0;
}

void run_file_command() { run_load_command(nullptr); }

void load_snapshot_from(const std::string& path) { run_load_command(&path); }

void start_timers()
{
    // Set before the timer starts: the frame thread reads it.
    instructions_per_sample = compute_instructions_per_sample(settings.speed_percent);
    platform_stop_frame_timer();
    platform_start_frame_timer(frame_period_ms(settings.speed_percent), frame_tick);
    platform_stop_present_timer();
    int refresh = settings.refresh_per_second < 1 ? 1 : settings.refresh_per_second;
    platform_start_present_timer(1000 / refresh);
}
