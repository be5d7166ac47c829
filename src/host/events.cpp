/*
 * Passes host events on to the modules that handle them and settles when the program may end. A
 * close that comes while a machine command runs is only noted; the handlers of the File command,
 * the menu commands and opened files check for it once their command returns. Otherwise the close
 * stops the timers and then quits.
 */
#include "host/events.h"

#include "audio/audio_output.h"
#include "base/platform.h"
#include "host/commands.h"
#include "host/file_command.h"
#include "host/host_input.h"
#include "host/machine_run.h"
#include "host/presentation.h"
#include "host/timers.h"
#include "host/window_title.h"
#include "video/frame_buffer.h"

namespace {

bool close_deferred = false;
// Held only while the sequence runs, so a later close request goes through all of it again.
bool releasing = false;

void run_release_sequence()
{
    // Stopping the frame timer keeps the window thread's events flowing (a frame may be
    // waiting for its message box), so a second close can arrive meanwhile.
    if (releasing)
        return;
    releasing = true;
    close_deferred = false;
    platform_stop_present_timer();
    platform_stop_frame_timer();  // lets a running frame end: none draws after this
    platform_quit();
    releasing = false;
}

void run_deferred_close()
{
    // The command check matters for nested calls: a second File command arriving while the dialog
    // is open returns at once and gets here with the first still running, so the close has to wait
    // on.
    if (close_deferred && !machine_command_running())
        run_release_sequence();
}

}  // namespace

void on_create()
{
    clear_frame_buffer();
    start_presentation();
    open_audio();
    capture_joysticks();
    start_timers();
    show_command_states();
}

void on_file_command()
{
    run_file_command();
    run_deferred_close();
}

void on_command(Command command)
{
    run_command(command);
    run_deferred_close();
}

void on_picture_area_size(int width, int height) { set_picture_area(width, height); }

void on_open_file(const std::string& path)
{
    load_snapshot_from(path);
    run_deferred_close();
}

void on_key(int scan_code, bool down) { host_key(scan_code, down); }

void on_system_key_up(int scan_code)
{
    if (host_key_held(scan_code))
        host_key(scan_code, false);
}

void on_focus_out() { host_release_held_keys(); }
void on_mouse_move(uint32_t x, uint32_t y) { host_mouse_move(x, y); }
void on_left_button(bool down) { host_left_button(down); }
void on_joystick_move(int joystick, uint32_t x, uint32_t y) { host_joystick_move(joystick, x, y); }
void on_joystick_button(int joystick, bool down) { host_joystick_button(joystick, down); }
void on_present_tick()
{
    present_frame();
    expire_title_note();
}
void on_paint() { paint_frame(); }
void on_audio_pass_done() { audio_buffer_done(); }

void on_close_request()
{
    if (machine_command_running()) {
        close_deferred = true;  // a command still works on the machine
        return;
    }
    run_release_sequence();
}

// Goes through the same check, so a destroy during a command is deferred as well.
void on_destroy() { on_close_request(); }

void reset_events()
{
    close_deferred = false;
    releasing = false;
}
