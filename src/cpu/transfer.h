// EXG and TFR by postbyte: the high nibble names the first register (TFR's source),
// the low nibble the second (TFR's destination).
#pragma once

#include <cstdint>

#include "cpu/registers.h"

namespace transfer_detail {

// Register codes: 0-5 D X Y U S PC, 8-B A B CC DP; the others name no register.
HOT_INLINE bool names_word(unsigned code) { return code <= 5; }
HOT_INLINE bool names_byte(unsigned code) { return code >= 8 && code <= 11; }

// By switch rather than through a table of addresses, so that the run loop's register
// file, which lives in machine registers, can be named at run time too.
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

// Only pairs of the same width and of two different registers do anything. PC goes
// through cpu.PC, where the switches find it.
HOT_INLINE uint16_t move_registers(CpuState& cpu, uint8_t postbyte, uint16_t pc, bool exchange)
{
    const unsigned first = postbyte >> 4;
    const unsigned second = postbyte & 0x0F;
    const bool same_width = (names_word(first) && names_word(second)) || (names_byte(first) && names_byte(second));
    if (first == second || !same_width)
        return pc;
    cpu.PC.w = pc;
    const uint16_t value = read_register(cpu, first);
    if (exchange)
        write_register(cpu, first, read_register(cpu, second));
    write_register(cpu, second, value);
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
