#include "host/emulator_reset.h"

#include "audio/audio_output.h"
#include "host/events.h"
#include "host/file_command.h"
#include "host/host_input.h"
#include "host/presentation.h"
#include "snapshot/machine_reset.h"

void reset_emulator()
{
    reset_machine(MachineReset::whole_machine);
    reset_audio_output();
    reset_host_input();
    reset_file_command();
    reset_events();
    start_presentation();
}
