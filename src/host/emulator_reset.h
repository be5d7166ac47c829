// The whole emulator back to a known state: every record of the machine and the host
// logic's own state. Tests and fuzz targets start each case from it.
#pragma once

// reset_machine(MachineReset::whole_machine), then the host logic as before start-up:
// no audio device open, no key held by the host keyboard, no snapshot loaded, no
// command running, not paused, no close deferred, a presentation that copies at its
// next tick, no frame handed over, not full screen, the program's own title, no
// settings file to write. The settings, instructions_per_sample and the holds of
// emulation_busy stay as they are; the platform's own state is the platform's.
void reset_emulator();
