// The whole emulated machine back to empty, in one place, for whatever needs a known
// machine (the tests, before each case).
#pragma once

// Every record of the machine cleared and ready to run: memory zero with the colour
// plane and the internal bank selected, the processor's registers zero, nothing kept
// of a snapshot, no key or joystick held and the scan-code map rebuilt, a silent
// zeroed sample ring at 0, the light pen at 0 with its button up, no instruction
// counted, a black picture with an unbuilt palette, and both holds of emulation_busy
// free (at program start the file hold is taken instead). The settings and
// instructions_per_sample are configuration and stay as they are.
void reset_machine();
