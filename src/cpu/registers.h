// The 6809 register file as a record: the global instance (cpu/cpu_state.h) and the run
// loop's own copy in local variables (cpu/run_loop.cpp) are both of this type, and every
// instruction body works on the one it is given.
#pragma once

#include <bit>
#include <cstdint>

#include "machine/hot_inline.h"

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
    uint8_t DP;
    uint8_t CC;
};

// Condition-code bits.
constexpr uint8_t CC_E = 0x80;
constexpr uint8_t CC_F = 0x40;
constexpr uint8_t CC_H = 0x20;
constexpr uint8_t CC_I = 0x10;
constexpr uint8_t CC_N = 0x08;
constexpr uint8_t CC_Z = 0x04;
constexpr uint8_t CC_V = 0x02;
constexpr uint8_t CC_C = 0x01;

// A or B as the instruction bodies write them: always as a store of the whole of D, so
// that a later read of D is forwarded from that store instead of waiting for two byte
// stores to merge (a costly stall on x86), and so that the run loop's copy of D stays
// one value in one machine register. Reads take the byte.
template <int SHIFT>
struct Accumulator {
    static constexpr uint16_t keep_mask = static_cast<uint16_t>(~(0xFF << SHIFT));
    CpuState& cpu;

    HOT_INLINE operator uint8_t() const { return static_cast<uint8_t>(cpu.D.w >> SHIFT); }
    HOT_INLINE const Accumulator& operator=(uint8_t value) const
    {
        cpu.D.w = static_cast<uint16_t>((cpu.D.w & keep_mask) | (value << SHIFT));
        return *this;
    }
    HOT_INLINE const Accumulator& operator&=(uint8_t m) const { return *this = static_cast<uint8_t>(*this & m); }
    HOT_INLINE const Accumulator& operator|=(uint8_t m) const { return *this = static_cast<uint8_t>(*this | m); }
    HOT_INLINE const Accumulator& operator^=(uint8_t m) const { return *this = static_cast<uint8_t>(*this ^ m); }
};

HOT_INLINE Accumulator<8> accumulator_A(CpuState& cpu) { return {cpu}; }
HOT_INLINE Accumulator<0> accumulator_B(CpuState& cpu) { return {cpu}; }
