/*
 * Holds the flags that say whether the machine runs, and derives the frame hold and the sound from
 * them. A release takes effect only for a loaded, unpaused machine, so callers change the flags
 * first and call go_on_machine or update_machine_sound afterwards.
 */
#include "host/machine_run.h"

#include "audio/audio_output.h"
#include "base/platform.h"
#include "host/window_title.h"
#include "timing/frame_runner.h"

namespace {

struct MachineRun {
    bool loaded;
    bool paused;
    bool silent;
    bool sound_paused;  // what was last asked of the audio stream
    bool command_running;
};
MachineRun run;

bool machine_runs() { return run.loaded && !run.paused; }

void set_sound_paused(bool paused)
{
    if (paused == run.sound_paused)
        return;
    run.sound_paused = paused;
    if (paused)
        pause_audio();
    else
        restart_audio();
}

}  // namespace

void set_machine_loaded() { run.loaded = true; }
bool machine_loaded() { return run.loaded; }

// A pause asked for before a snapshot is loaded is dropped: the flag stays false.
void set_machine_paused(bool paused) { run.paused = paused && run.loaded; }
bool machine_paused() { return run.paused; }

void set_machine_silent(bool silent) { run.silent = silent; }

void hold_machine()
{
    raise_file_hold();
    // Events handled here can call back into this code before the wait ends, which is why commands
    // guard themselves with begin_machine_command.
    while (!frame_hold_free())
        platform_run_pending_events();
}

void release_machine()
{
    if (machine_runs())
        release_file_hold();
}

void stop_machine()
{
    set_sound_paused(true);
    hold_machine();
}

void go_on_machine()
{
    release_machine();
    update_machine_sound();
}

void update_machine_sound() { set_sound_paused(!machine_runs() || run.silent); }

bool begin_machine_command()
{
    // A caller that gets false must not call end_machine_command: that would clear the flag of the
    // command still running.
    if (run.command_running)
        return false;
    run.command_running = true;
    return true;
}

void end_machine_command() { run.command_running = false; }
bool machine_command_running() { return run.command_running; }

void show_machine_state()
{
    platform_set_menu_check(Command::pause, run.paused);
    for (Command command : {Command::pause, Command::reset, Command::restart_snapshot, Command::save_snapshot})
        platform_set_menu_enabled(command, run.loaded);
    show_title_paused(run.paused);
}

void reset_machine_run() { run = {}; }
