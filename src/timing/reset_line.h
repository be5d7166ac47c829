// The MO5's reset line, as its reset button pulls it while the machine runs.
#pragma once

// The processor's reset as this machine's processor does it (cpu_reset): PC from the
// vector at 0xFFFE and CC 0x10; its other registers as they were. Both PIAs clear their
// direction and control registers, so that each port shows its direction register
// until the program sets it up again; the game port's port B direction register keeps
// its value, since nothing but a snapshot load can set it in this machine. Memory, the
// colour plane, the banks, the bank register and the ports' stored data are kept; the
// next frame runs from the reset vector.
//
// Call it with no frame running, under take_file_hold() (or from the frame thread
// between two frames).
void pulse_reset_line();
