/*
 * Resets the machine first, then the host modules one after another, each through its own
 * function, since state such as the deferred close or the last snapshot path is file-local and out
 * of reach here.
 */
#include "host/emulator_reset.h"

#include "audio/audio_output.h"
#include "host/events.h"
#include "host/file_command.h"
#include "host/frame_hand_over.h"
#include "host/host_input.h"
#include "host/machine_run.h"
#include "host/presentation.h"
#include "host/remembered_settings.h"
#include "host/view_commands.h"
#include "host/window_title.h"
#include "snapshot/machine_reset.h"

void reset_emulator()
{
    reset_machine(MachineReset::whole_machine);
    reset_audio_output();
    reset_host_input();
    reset_file_command();
    reset_machine_run();
    reset_events();
    start_presentation();
    reset_frame_hand_over();
    reset_view_commands();
    reset_window_title();
    reset_remembered_settings();
}
