// Shared set-up for the processor tests: a clean machine, direct access to the memory
// behind each address, probes that show whether the processor read or wrote a
// location, and a register snapshot that can be compared whole.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <random>

#include "cpu/cpu_state.h"
#include "cpu/step.h"
#include "machine/memory.h"
#include "snapshot/machine_reset.h"
#include "test_reset.h"
#include "video/frame_buffer.h"

namespace cpu_test {

constexpr uint8_t E = CC_E, F = CC_F, H = CC_H, I = CC_I, N = CC_N, Z = CC_Z, V = CC_V, C = CC_C;

inline void random_fill(std::mt19937& rng, uint8_t* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        p[i] = static_cast<uint8_t>(rng());
}

// Every memory of the machine filled from rng, then the page map recomputed.
inline void fill_memory_randomly(std::mt19937& rng)
{
    random_fill(rng, machine.colour_plane, sizeof machine.colour_plane);
    random_fill(rng, machine.ram, sizeof machine.ram);
    random_fill(rng, machine.io_page, sizeof machine.io_page);
    random_fill(rng, machine.internal_b000_area, sizeof machine.internal_b000_area);
    random_fill(rng, machine.rom, sizeof machine.rom);
    random_fill(rng, machine.cart_banks, sizeof machine.cart_banks);
    bus_remap();
}

// The byte of MachineMemory that the processor sees at an address, written without
// going through the bus (so ROM can be filled and nothing is redrawn).
inline uint8_t& backing(uint16_t address) { return mapped_byte(address); }

inline void poke(uint16_t address, uint8_t value) { backing(address) = value; }

inline void poke(uint16_t address, std::initializer_list<uint8_t> bytes)
{
    for (uint8_t b : bytes)
        backing(address++) = b;
}

inline void poke_word(uint16_t address, uint16_t value)
{
    backing(address) = static_cast<uint8_t>(value >> 8);
    backing(static_cast<uint16_t>(address + 1)) = static_cast<uint8_t>(value);
}

inline uint8_t peek(uint16_t address) { return backing(address); }

inline uint16_t peek_word(uint16_t address)
{
    return static_cast<uint16_t>((backing(address) << 8) | backing(static_cast<uint16_t>(address + 1)));
}

// Read probe: with bit 4 of the cartridge bank register set, reading 0xBFFC..0xBFFF
// switches to bank 4..7, so any read of those four addresses leaves a trace in
// machine.cart_bank. The bytes there come from the internal 0xB000 area until then.
constexpr uint16_t read_probe = 0xBFFC;

inline void arm_read_probe()
{
    machine.io_page[cart_bank_register - io_base] = 0x10;
    bus_remap();
}

inline bool read_probe_hit() { return machine.cart_bank != CartBank::internal; }

// Write probe: every store into the displayed part of video memory (0x0000-0x1F3F)
// redraws its eight pixels, even when the stored byte is unchanged.
constexpr uint32_t untouched_pixel = 0xDEADBEEF;

inline void arm_write_probe() { std::fill(std::begin(frame_buffer.pixels), std::end(frame_buffer.pixels), untouched_pixel); }

inline bool write_probe_hit()
{
    return std::any_of(std::begin(frame_buffer.pixels), std::end(frame_buffer.pixels),
                       [](uint32_t p) { return p != untouched_pixel; });
}

// The programmer-visible registers.
struct Registers {
    uint8_t A, B, DP, CC;
    uint16_t X, Y, U, S, PC;
    bool operator==(const Registers&) const = default;
};

inline Registers registers()
{
    return {cpu.D.hi, cpu.D.lo, cpu.DP, cpu.CC, cpu.X.w, cpu.Y.w, cpu.U.w, cpu.S.w, cpu.PC.w};
}

// Registers drawn from rng in the order of their fields, PC given or drawn last.
inline Registers random_registers(std::mt19937& rng, uint16_t pc)
{
    Registers r;
    r.A = static_cast<uint8_t>(rng());
    r.B = static_cast<uint8_t>(rng());
    r.DP = static_cast<uint8_t>(rng());
    r.CC = static_cast<uint8_t>(rng());
    r.X = static_cast<uint16_t>(rng());
    r.Y = static_cast<uint16_t>(rng());
    r.U = static_cast<uint16_t>(rng());
    r.S = static_cast<uint16_t>(rng());
    r.PC = pc;
    return r;
}

inline Registers random_registers(std::mt19937& rng)
{
    Registers r = random_registers(rng, 0);
    r.PC = static_cast<uint16_t>(rng());
    return r;
}

inline void set_registers(const Registers& r)
{
    cpu.D.hi = r.A;
    cpu.D.lo = r.B;
    cpu.DP = r.DP;
    cpu.CC = r.CC;
    cpu.X.w = r.X;
    cpu.Y.w = r.Y;
    cpu.U.w = r.U;
    cpu.S.w = r.S;
    cpu.PC.w = r.PC;
}

inline std::ostream& operator<<(std::ostream& os, const Registers& r)
{
    char text[128];
    std::snprintf(text, sizeof text, "A=%02X B=%02X DP=%02X CC=%02X X=%04X Y=%04X U=%04X S=%04X PC=%04X", r.A, r.B,
                  r.DP, r.CC, r.X, r.Y, r.U, r.S, r.PC);
    return os << text;
}

// Places the bytes at the address, points PC at them and executes one instruction.
inline StepResult step_at(uint16_t address, std::initializer_list<uint8_t> bytes)
{
    poke(address, bytes);
    cpu.PC.w = address;
    return cpu_step();
}

// Whether the branch of condition n (the low nibble of its opcode) is taken right after
// CMPA #m with A = r: what the 6809 datasheet says each branch means after a compare,
// in terms of the two values rather than the flags.
inline bool taken_after_compare(unsigned n, uint8_t r, uint8_t m)
{
    const int signed_r = static_cast<int8_t>(r), signed_m = static_cast<int8_t>(m);
    const int exact = signed_r - signed_m;
    const bool overflow = exact < -128 || exact > 127;
    const bool negative = (static_cast<uint8_t>(r - m) & 0x80) != 0;
    switch (n & 0xF) {
    case 0x0: return true;                   // BRA
    case 0x1: return false;                  // BRN
    case 0x2: return r > m;                  // BHI: higher, unsigned
    case 0x3: return r <= m;                 // BLS: lower or same
    case 0x4: return r >= m;                 // BCC / BHS: higher or same
    case 0x5: return r < m;                  // BCS / BLO: lower
    case 0x6: return r != m;                 // BNE
    case 0x7: return r == m;                 // BEQ
    case 0x8: return !overflow;              // BVC
    case 0x9: return overflow;               // BVS
    case 0xA: return !negative;              // BPL: r - m as a byte is positive
    case 0xB: return negative;               // BMI
    case 0xC: return signed_r >= signed_m;   // BGE
    case 0xD: return signed_r < signed_m;    // BLT
    case 0xE: return signed_r > signed_m;    // BGT
    default: return signed_r <= signed_m;    // BLE
    }
}

// Values for the compares: around 0, the signed limits and 0xFF.
constexpr uint8_t compare_values[] = {0x00, 0x01, 0x02, 0x3F, 0x40, 0x7E, 0x7F, 0x80, 0x81, 0xC0, 0xFE, 0xFF};

}  // namespace cpu_test

// Every processor test starts from the empty machine: zeroed memory and registers. A
// test that needs it empty again between its cases calls reset_machine(), the
// machine's part of the same reset.
class CpuFixture : public ::testing::Test {
protected:
    void SetUp() override { reset_for_test(); }
};
