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
// writes it back once, so that consecutive fetches do not each go through memory. The
// bytes after the opcode come from one of two code streams:
// - BusCode reads each byte through the bus when it is fetched;
// - PrefetchedCode holds the bytes that follow the opcode, read with it in one load when
//   the opcode sits in a plain page at least 8 bytes before the page's end. Reading plain
//   memory has no side effect, and every operand byte is fetched before the instruction
//   writes anything, so the bytes are the ones the bus would have given.
// The forms without arguments work on cpu.PC itself.
struct BusCode {
    uint16_t pc;
};

struct PrefetchedCode {
    uint16_t pc;
    uint64_t bytes;  // the byte at pc in bits 0-7, the next one in bits 8-15, and so on
};

HOT_INLINE uint8_t fetch_byte(BusCode& code) { return mem_read_u8(code.pc++); }

HOT_INLINE uint8_t fetch_byte(PrefetchedCode& code)
{
    uint8_t value = static_cast<uint8_t>(code.bytes);
    code.bytes >>= 8;
    code.pc = static_cast<uint16_t>(code.pc + 1);
    return value;
}

// The next byte, without consuming it (the offset of a branch, read only when taken).
HOT_INLINE uint8_t peek_byte(const BusCode& code) { return mem_read_u8(code.pc); }
HOT_INLINE uint8_t peek_byte(const PrefetchedCode& code) { return static_cast<uint8_t>(code.bytes); }

// The next two bytes as a big-endian word, without consuming them.
HOT_INLINE uint16_t peek_word(const BusCode& code) { return mem_read_u16(code.pc); }
HOT_INLINE uint16_t peek_word(const PrefetchedCode& code)
{
    return __builtin_bswap16(static_cast<uint16_t>(code.bytes));
}

template <typename Code>
HOT_INLINE uint16_t fetch_direct_address(Code& code)
{
    uint8_t low = fetch_byte(code);
    cpu.direct_address.lo = low;
    return static_cast<uint16_t>((cpu.direct_address.hi << 8) | low);
}

// High byte first; the whole word is left in operand_word.
HOT_INLINE uint16_t fetch_word(BusCode& code)
{
    uint8_t high = fetch_byte(code);
    uint8_t low = fetch_byte(code);
    uint16_t word = static_cast<uint16_t>((high << 8) | low);
    cpu.operand_word.w = word;
    return word;
}

// The two bytes swapped in one operation rather than extracted and merged one by one.
HOT_INLINE uint16_t fetch_word(PrefetchedCode& code)
{
    uint16_t word = peek_word(code);
    code.bytes >>= 16;
    code.pc = static_cast<uint16_t>(code.pc + 2);
    cpu.operand_word.w = word;
    return word;
}

inline uint8_t fetch_byte()
{
    BusCode code{cpu.PC.w};
    uint8_t value = fetch_byte(code);
    cpu.PC.w = code.pc;
    return value;
}

inline uint16_t fetch_direct_address()
{
    BusCode code{cpu.PC.w};
    uint16_t address = fetch_direct_address(code);
    cpu.PC.w = code.pc;
    return address;
}

inline uint16_t fetch_word()
{
    BusCode code{cpu.PC.w};
    uint16_t word = fetch_word(code);
    cpu.PC.w = code.pc;
    return word;
}

// indexed_address() is in cpu/indexed.h.
