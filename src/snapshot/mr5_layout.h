// What the MR5 reader and writer share: the order of the register bytes, the monitor
// traps, and the bytes a file holds beyond the machine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "cpu/cpu_state.h"

constexpr size_t mr5_b000_image_size = 4096;  // the image of 0xB000-0xBFFF
constexpr size_t mr5_filler_size = 2;         // before the banks, when there are any

// A, B, CC, DP, then X, Y, U, S and PC, each low byte first.
inline std::array<uint8_t*, 14> mr5_register_bytes()
{
    return {
        &cpu.D.hi, &cpu.D.lo, &cpu.CC, &cpu.DP,
        &cpu.X.lo, &cpu.X.hi, &cpu.Y.lo, &cpu.Y.hi,
        &cpu.U.lo, &cpu.U.hi, &cpu.S.lo, &cpu.S.hi,
        &cpu.PC.lo, &cpu.PC.hi,
    };
}

struct MonitorPatch {
    uint16_t address;
    uint8_t trap;
};

// Trap bytes the frame runner services, each followed by RTS.
constexpr MonitorPatch monitor_patches[] = {
    {0xF168, 0x41}, {0xF181, 0x42}, {0xF1AF, 0x45}, {0xF531, 0x51}, {0xF548, 0x52},
};
constexpr int monitor_patch_count = static_cast<int>(std::size(monitor_patches));

// What the last snapshot held that the machine does not: the image of 0xB000-0xBFFF
// and the filler bytes, which the loader reads past, and the monitor's own two bytes
// under each trap. The loader keeps them so that a snapshot written from the machine
// gives them back; a file too short to hold one leaves its earlier value.
struct SnapshotLeftovers {
    uint8_t b000_image[mr5_b000_image_size];
    uint8_t filler[mr5_filler_size];
    uint8_t under_traps[monitor_patch_count][2];
};

extern SnapshotLeftovers snapshot_leftovers;  // zero until a snapshot is loaded
