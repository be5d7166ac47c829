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

HOT_INLINE uint8_t& reg_A() { return cpu.D.hi; }
HOT_INLINE uint8_t& reg_B() { return cpu.D.lo; }
HOT_INLINE uint8_t& reg_DP() { return cpu.direct_address.hi; }

// A or B as the instruction step writes them: always as a store of the whole of D, so
// that a later read of D is forwarded from that store instead of waiting for two byte
// stores to merge (a costly stall on x86). Reads take the byte.
template <int SHIFT>
struct Accumulator {
    static constexpr uint16_t keep_mask = static_cast<uint16_t>(~(0xFF << SHIFT));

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

inline constexpr Accumulator<8> accumulator_A{};
inline constexpr Accumulator<0> accumulator_B{};

// PC: reset vector; CC: I only. Nothing else changes.
void cpu_reset();

// The instruction step keeps PC in a local variable while it decodes an instruction and
// writes it back once, so that consecutive fetches do not each go through memory. These
// forms take that local; the forms without arguments work on cpu.PC itself.
HOT_INLINE uint8_t fetch_byte(uint16_t& pc) { return mem_read_u8(pc++); }

HOT_INLINE uint16_t fetch_direct_address(uint16_t& pc)
{
    uint8_t low = fetch_byte(pc);
    cpu.direct_address.lo = low;
    return static_cast<uint16_t>((cpu.direct_address.hi << 8) | low);
}

// High byte first, both through the bus; the whole word is left in operand_word.
HOT_INLINE uint16_t fetch_word(uint16_t& pc)
{
    uint8_t high = fetch_byte(pc);
    uint8_t low = fetch_byte(pc);
    uint16_t word = static_cast<uint16_t>((high << 8) | low);
    cpu.operand_word.w = word;
    return word;
}

inline uint8_t fetch_byte()
{
    uint16_t pc = cpu.PC.w;
    uint8_t value = fetch_byte(pc);
    cpu.PC.w = pc;
    return value;
}

inline uint16_t fetch_direct_address()
{
    uint16_t pc = cpu.PC.w;
    uint16_t address = fetch_direct_address(pc);
    cpu.PC.w = pc;
    return address;
}

inline uint16_t fetch_word()
{
    uint16_t pc = cpu.PC.w;
    uint16_t word = fetch_word(pc);
    cpu.PC.w = pc;
    return word;
}

// indexed_address() is in cpu/indexed.h.
