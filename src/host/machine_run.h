// Whether the machine runs, and holding it between two frames for what the window
// thread does to it. It runs once a snapshot has been loaded, unless the user paused
// it or a command holds it (the file hold of the frame runner).
#pragma once

// A snapshot has been loaded (the File command, a file named or dropped): from then on
// Pause, Reset, Restart snapshot and Save snapshot can be chosen.
void set_machine_loaded();
bool machine_loaded();
// The user's pause (the Pause item, checked, and " [paused]" in the title); a File
// dialog cancelled over a loaded machine leaves it paused too.
void set_machine_paused(bool paused);
bool machine_paused();
// Speed unlimited plays no sound.
void set_machine_silent(bool silent);

// Raises the file hold and waits until a running frame has ended, the window thread's
// events flowing meanwhile (that frame may be waiting for its message box). The
// machine and the frame buffer are then the window thread's.
void hold_machine();
// The file hold released again when the machine is to run (loaded, not paused, no
// command keeping it held). The sound is not touched: a short hold leaves it playing.
void release_machine();
// A hold for as long as the user takes (a dialog): the sound paused as well.
void stop_machine();
// After stop_machine: frames and sound back as they should be.
void go_on_machine();
// The sound as it should be now: playing while the machine runs and is not silent.
void update_machine_sound();

// A command of the window thread that works on the machine (File, Save snapshot,
// Reset...): while one runs, waits keep the window thread's events flowing, and a
// second command that comes meanwhile is ignored, a close request deferred. False
// when one runs already.
bool begin_machine_command();
void end_machine_command();
bool machine_command_running();

// The menu items and the title as the state says.
void show_machine_state();

// For reset_emulator: no snapshot loaded, not paused, not silent, no command running.
void reset_machine_run();
