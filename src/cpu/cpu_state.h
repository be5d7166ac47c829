// The 6809 register file and the operand addressing that every instruction uses.
#pragma once

#include <bit>
#include <cstdint>

#include "machine/memory.h"

static_assert(std::endian::native == std::endian::little, "register byte views assume a little-endian host");

// A 16-bit register with its two byte views over the same storage.
union Reg16 {
    uint16_t w;
    struct {
        uint8_t lo;
        uint8_t hi;
    };
};

struct CpuState {
    Reg16 D;  // A is D.hi, B is D.lo
    Reg16 X;
    Reg16 Y;
    Reg16 U;
    Reg16 S;
    Reg16 PC;
    Reg16 direct_address;  // DP is its high byte; the low byte is the last direct operand
    Reg16 operand_word;    // scratch word of the instruction step
    uint8_t CC;
};

extern CpuState cpu;

// Condition-code bits.
constexpr uint8_t CC_E = 0x80;
constexpr uint8_t CC_F = 0x40;
constexpr uint8_t CC_H = 0x20;
constexpr uint8_t CC_I = 0x10;
constexpr uint8_t CC_N = 0x08;
constexpr uint8_t CC_Z = 0x04;
constexpr uint8_t CC_V = 0x02;
constexpr uint8_t CC_C = 0x01;

inline uint8_t& reg_A() { return cpu.D.hi; }
inline uint8_t& reg_B() { return cpu.D.lo; }
inline uint8_t& reg_DP() { return cpu.direct_address.hi; }

// PC: reset vector; CC: I only. Nothing else changes.
void cpu_reset();

// The next byte of the instruction stream.
inline uint8_t fetch_byte()
{
    return mem_read_u8(cpu.PC.w++);
}

inline uint16_t fetch_direct_address()
{
    cpu.direct_address.lo = fetch_byte();
    return cpu.direct_address.w;
}

inline uint16_t fetch_word()
{
    cpu.operand_word.hi = fetch_byte();
    cpu.operand_word.lo = fetch_byte();
    return cpu.operand_word.w;
}

uint16_t indexed_address();
