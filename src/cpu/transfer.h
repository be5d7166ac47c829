// EXG and TFR by postbyte: the high nibble names the first register (TFR's source),
// the low nibble the second (TFR's destination).
#pragma once

#include <cstdint>

#include "cpu/registers.h"

namespace transfer_detail {

// Register codes: 0-5 D X Y U S PC, 8-B A B CC DP; the others name no register.
HOT_INLINE bool names_word(unsigned code) { return code <= 5; }
HOT_INLINE bool names_byte(unsigned code) { return code >= 8 && code <= 11; }

// Named at compile time, so that each reads or writes one field: the run loop's register
// file lives in local variables, which have no address for a table to hold.
HOT_INLINE uint16_t read_register(const CpuState& cpu, unsigned code)
{
    switch (code) {
    case 0: return cpu.D.w;
    case 1: return cpu.X.w;
    case 2: return cpu.Y.w;
    case 3: return cpu.U.w;
    case 4: return cpu.S.w;
    case 5: return cpu.PC.w;
    case 8: return static_cast<uint8_t>(cpu.D.w >> 8);
    case 9: return static_cast<uint8_t>(cpu.D.w);
    case 10: return cpu.CC;
    default: return cpu.DP;
    }
}

HOT_INLINE void write_register(CpuState& cpu, unsigned code, uint16_t value)
{
    switch (code) {
    case 0: cpu.D.w = value; break;
    case 1: cpu.X.w = value; break;
    case 2: cpu.Y.w = value; break;
    case 3: cpu.U.w = value; break;
    case 4: cpu.S.w = value; break;
    case 5: cpu.PC.w = value; break;
    case 8: accumulator_A(cpu) = static_cast<uint8_t>(value); break;
    case 9: accumulator_B(cpu) = static_cast<uint8_t>(value); break;
    case 10: cpu.CC = static_cast<uint8_t>(value); break;
    default: cpu.DP = static_cast<uint8_t>(value); break;
    }
}

template <unsigned FIRST, unsigned SECOND>
HOT_INLINE void move_pair(CpuState& cpu, bool exchange)
{
    const uint16_t value = read_register(cpu, FIRST);
    if (exchange)
        write_register(cpu, FIRST, read_register(cpu, SECOND));
    write_register(cpu, SECOND, value);
}

// One jump on the whole postbyte to the move of its two registers. Only pairs of the
// same width do anything (a register with itself moves nothing); PC goes through
// cpu.PC, where the moves find it.
HOT_INLINE uint16_t move_registers(CpuState& cpu, uint8_t postbyte, uint16_t pc, bool exchange)
{
    cpu.PC.w = pc;
    switch (postbyte) {
#define MOVE_PAIR(first, second) \
    case (first) * 16 + (second): move_pair<(first), (second)>(cpu, exchange); break;
#define WORD_ROW(first) \
    MOVE_PAIR(first, 0) MOVE_PAIR(first, 1) MOVE_PAIR(first, 2) MOVE_PAIR(first, 3) MOVE_PAIR(first, 4) MOVE_PAIR(first, 5)
#define BYTE_ROW(first) MOVE_PAIR(first, 8) MOVE_PAIR(first, 9) MOVE_PAIR(first, 10) MOVE_PAIR(first, 11)
        WORD_ROW(0) WORD_ROW(1) WORD_ROW(2) WORD_ROW(3) WORD_ROW(4) WORD_ROW(5)
        BYTE_ROW(8) BYTE_ROW(9) BYTE_ROW(10) BYTE_ROW(11)
#undef BYTE_ROW
#undef WORD_ROW
#undef MOVE_PAIR
    default: break;
    }
    return cpu.PC.w;
}

}  // namespace transfer_detail

// pc is the step's PC, after the postbyte; the result is PC after the move, which
// differs from pc only when the postbyte names PC.
HOT_INLINE uint16_t exchange_registers(CpuState& cpu, uint8_t postbyte, uint16_t pc)
{
    return transfer_detail::move_registers(cpu, postbyte, pc, true);
}
HOT_INLINE uint16_t transfer_register(CpuState& cpu, uint8_t postbyte, uint16_t pc)
{
    return transfer_detail::move_registers(cpu, postbyte, pc, false);
}
