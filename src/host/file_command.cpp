#include "host/file_command.h"

#include "audio/audio_output.h"
#include "base/platform.h"
#include "base/reports.h"
#include "host/module_directory.h"
#include "snapshot/snapshot.h"
#include "timing/frame_runner.h"

namespace {

bool file_command_active = false;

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
    DialogOutcome outcome = DialogOutcome::file_chosen;
    if (path != nullptr)
        load_chosen_file(*path);
    else
        outcome = load_snapshot();
    if (outcome == DialogOutcome::file_chosen) {
        release_file_hold();
        restart_audio();
    }
    file_command_active = false;
}

}  // namespace

bool file_command_running() { return file_command_active; }

DialogOutcome load_snapshot()
{
    std::optional<std::string> path = platform_open_file_dialog(module_directory());
    if (!path)
        return DialogOutcome::cancelled;
    load_chosen_file(*path);
    return DialogOutcome::file_chosen;
}

void run_file_command() { run_load_command(nullptr); }

void load_snapshot_from(const std::string& path) { run_load_command(&path); }

void reset_file_command() { file_command_active = false; }
