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
    uint8_t DP;
    uint8_t CC;
};

extern CpuState cpu;

// The memory the instruction step reaches: the whole bus.
HOT_INLINE uint8_t bus_read8(CpuState&, uint32_t address) { return mem_read_u8(address); }
HOT_INLINE uint16_t bus_read16(CpuState&, uint32_t address) { return mem_read_u16(address); }
HOT_INLINE void bus_write8(CpuState&, uint32_t address, uint32_t value) { mem_write(address, value); }
HOT_INLINE void bus_write16(CpuState&, uint32_t address, uint32_t value) { mem_write_word(address, value); }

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
HOT_INLINE uint8_t& reg_DP() { return cpu.DP; }

// A or B as the instruction step writes them: always as a store of the whole of D, so
// that a later read of D is forwarded from that store instead of waiting for two byte
// stores to merge (a costly stall on x86). Reads take the byte.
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

// Its pc needs no wrapping at 0xFFFF, since the 8 bytes read with the opcode lie below
// 0x10000 and the instruction within them, so it is kept in a whole register.
struct PrefetchedCode {
    uint64_t pc;
    uint64_t bytes;  // the byte at pc in bits 0-7, the next one in bits 8-15, and so on
};

HOT_INLINE uint8_t fetch_byte(BusCode& code) { return mem_read_u8(code.pc++); }

HOT_INLINE uint8_t fetch_byte(PrefetchedCode& code)
{
    uint8_t value = static_cast<uint8_t>(code.bytes);
    code.bytes >>= 8;
    code.pc += 1;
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
HOT_INLINE uint16_t fetch_direct_address(CpuState& cpu, Code& code)
{
    uint8_t low = fetch_byte(code);
    return static_cast<uint16_t>((cpu.DP << 8) | low);
}

// High byte first.
HOT_INLINE uint16_t fetch_word(CpuState&, BusCode& code)
{
    uint8_t high = fetch_byte(code);
    uint8_t low = fetch_byte(code);
    return static_cast<uint16_t>((high << 8) | low);
}

// The two bytes swapped in one operation rather than extracted and merged one by one.
HOT_INLINE uint16_t fetch_word(CpuState&, PrefetchedCode& code)
{
    uint16_t word = peek_word(code);
    code.bytes >>= 16;
    code.pc += 2;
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
    uint16_t address = fetch_direct_address(cpu, code);
    cpu.PC.w = code.pc;
    return address;
}

inline uint16_t fetch_word()
{
    BusCode code{cpu.PC.w};
    uint16_t word = fetch_word(cpu, code);
    cpu.PC.w = code.pc;
    return word;
}

// indexed_address() is in cpu/indexed.h.
