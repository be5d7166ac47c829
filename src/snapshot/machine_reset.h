// The machine's records put back to a known state, in one place: for the whole
// machine (the tests, before each case, through reset_emulator) and for the loader,
// which restores the machine from a file onto what this leaves.
#pragma once

enum class MachineReset {
    // Every record empty: memory zero with the colour plane and the internal bank
    // selected, the processor's registers zero, no key or joystick held and the
    // scan-code map built, a silent zeroed sample ring at 0, the light pen at 0 with
    // its button up, no instruction counted, a black picture with an unbuilt palette.
    whole_machine,
    // What a snapshot starts from: no key or joystick held and the scan-code map
    // rebuilt, the colour plane and the internal bank selected, the processor's reset
    // (PC from the reset vector the ROM holds now), the data-direction registers as the
    // monitor sets them, which no file holds. The memories, the other registers, the
    // sound, the light pen and the picture keep what they hold: a short file leaves
    // them so.
    before_load,
};

// The settings, instructions_per_sample and the holds of emulation_busy are not the
// machine's: they stay as they are.
void reset_machine(MachineReset kind = MachineReset::whole_machine);
