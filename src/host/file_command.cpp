#include "host/file_command.h"

#include "base/platform.h"
#include "base/reports.h"
#include "host/machine_run.h"
#include "host/module_directory.h"
#include "snapshot/snapshot.h"

namespace {

std::string last_snapshot;

// A file that cannot be opened is reported, and the machine runs on from what the
// load left, until the posted close ends the program.
void load_chosen_file(const std::string& path)
{
    if (load_snapshot_file(path) == SnapshotRead::cannot_open)
        report_fatal(string_file_open_error);
    else
        last_snapshot = path;
    set_machine_loaded();
    set_machine_paused(false);
}

// path: the file to load, or nullptr to ask the user in the dialog.
void run_load_command(const std::string* path)
{
    if (!begin_machine_command())
        return;  // the dialog is modal: a second File command does nothing
    stop_machine();
    DialogOutcome outcome = DialogOutcome::file_chosen;
    if (path != nullptr)
        load_chosen_file(*path);
    else
        outcome = load_snapshot();
    if (outcome == DialogOutcome::cancelled)
        set_machine_paused(true);
    go_on_machine();
    show_machine_state();
    end_machine_command();
}

}  // namespace

DialogOutcome load_snapshot()
{
    std::optional<std::string> path = platform_open_file_dialog(module_directory());
    if (!path)
        return DialogOutcome::cancelled;
    load_chosen_file(*path);
    return DialogOutcome::file_chosen;
}

void run_file_command() { run_load_command(nullptr); }

void load_snapshot_from(const std::string& path)
{
    // The path may be last_snapshot itself, which the load sets.
    std::string chosen = path;
    run_load_command(&chosen);
}

const std::string& last_loaded_snapshot() { return last_snapshot; }

void reset_file_command() { last_snapshot.clear(); }
