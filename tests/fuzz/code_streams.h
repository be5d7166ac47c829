// The processor's code streams compared on an arbitrary machine. cpu_step reads the
// bytes of an instruction in one load where it can (see PrefetchedCode) and through the
// bus elsewhere: near the end of a 4 KB page, in the I/O page, in the cartridge window
// while reads there switch banks. The run loop (cpu_run) does the same on its own copy
// of the registers. From the same machine, one frame's worth of instructions runs
// through cpu_step, through cpu_run and with every code byte read through the bus; all
// three must leave the same machine and give the same step results.
//
// The machine comes from an input (the cpu fuzz target's and its seeds' format): 14
// register bytes as in an MR5 file, then the bank register, port A, the four
// data-direction registers, frames, pen and keys (see MachineSetup); the rest is laid
// from PC on over the 64 KB image and repeated over the colour plane and the banks.
#pragma once

#include <cstddef>
#include <cstdint>

struct MachineSetup {
    uint8_t registers[14];  // A B CC DP, then X Y U S PC low byte first
    uint8_t bank_register;
    uint8_t port_a;
    uint8_t ddr[4];      // system A, system B, game A, game B
    uint8_t frames;      // 1 + frames % 4
    uint8_t pen;         // bit 0 button, bit 1 light pen enabled
    uint8_t mouse[4];    // x, y in picture pixels, big-endian
    uint8_t keys[3];     // key_matrix entries held down (modulo 80)
};
constexpr size_t machine_setup_size = sizeof(MachineSetup);
static_assert(machine_setup_size == 29);

// The input's set-up; a short input leaves the rest zero.
MachineSetup read_machine_setup(const uint8_t* data, size_t size);

// Sets up the host and the machine from the input and runs the comparison, which leaves
// the machine as the run through the bus left it. Null when the runs agree, otherwise
// which of them differs from the bus, and in what.
const char* compare_code_streams(const uint8_t* data, size_t size);
