// Where an instruction's bytes after its opcode come from. The instruction bodies keep
// PC in a local variable while they decode, so that consecutive fetches do not each go
// through memory, and take the bytes from one of two code streams:
// - BusCode reads each byte through the bus when it is fetched;
// - PrefetchedCode holds the bytes that follow the opcode, read with it in one load when
//   the opcode sits in a plain page at least 8 bytes before the page's end. Reading plain
//   memory has no side effect, and every operand byte is fetched before the instruction
//   writes anything, so the bytes are the ones the bus would have given.
#pragma once

#include <cstdint>

#include "cpu/registers.h"
#include "machine/memory.h"

struct BusCode {
    uint16_t pc;
};

// Its pc needs no wrapping at 0xFFFF, since the 8 bytes read with the opcode lie below
// 0x10000 and the instruction within them, so it is kept in a whole register.
struct PrefetchedCode {
    uint64_t pc;
    uint64_t bytes;  // the byte at pc in bits 0-7, the next one in bits 8-15, and so on
};

HOT_INLINE uint8_t fetch_byte(BusCode& code) { return mem_read(code.pc++); }

HOT_INLINE uint8_t fetch_byte(PrefetchedCode& code)
{
    uint8_t value = static_cast<uint8_t>(code.bytes);
    code.bytes >>= 8;
    code.pc += 1;
    return value;
}

// The next byte, without consuming it (the offset of a branch, read only when taken).
HOT_INLINE uint8_t peek_byte(const BusCode& code) { return mem_read(code.pc); }
HOT_INLINE uint8_t peek_byte(const PrefetchedCode& code) { return static_cast<uint8_t>(code.bytes); }

// The next two bytes as a big-endian word, without consuming them.
HOT_INLINE uint16_t peek_word(const BusCode& code) { return mem_read_word(code.pc); }
HOT_INLINE uint16_t peek_word(const PrefetchedCode& code)
{
    return __builtin_bswap16(static_cast<uint16_t>(code.bytes));
}

template <typename Code>
HOT_INLINE uint16_t fetch_direct_address(const CpuState& cpu, Code& code)
{
    uint8_t low = fetch_byte(code);
    return static_cast<uint16_t>((cpu.DP << 8) | low);
}

HOT_INLINE uint16_t fetch_word(BusCode& code)
{
    uint8_t high = fetch_byte(code);
    uint8_t low = fetch_byte(code);
    return static_cast<uint16_t>((high << 8) | low);
}

// The two bytes swapped in one operation rather than extracted and merged one by one.
HOT_INLINE uint16_t fetch_word(PrefetchedCode& code)
{
    uint16_t word = peek_word(code);
    code.bytes >>= 16;
    code.pc += 2;
    return word;
}
