// EXG and TFR by postbyte: the high nibble names the first register (TFR's source),
// the low nibble the second (TFR's destination).
#pragma once

#include <cstdint>

#include "cpu/cpu_state.h"

namespace transfer_detail {

// By register code: 0-5 D X Y U S PC, 8-B A B CC DP; null for the codes that name no
// register of that width.
inline uint16_t* const word_registers[16] = {&cpu.D.w, &cpu.X.w, &cpu.Y.w, &cpu.U.w, &cpu.S.w, &cpu.PC.w};
inline uint8_t* const byte_registers[16] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            &cpu.D.hi, &cpu.D.lo, &cpu.CC, &cpu.DP};

template <typename T>
HOT_INLINE void move(T* first, T* second, bool exchange)
{
    T value = *first;
    if (exchange)
        *first = *second;
    *second = value;
}

// Only pairs of the same width and of two different registers do anything. PC goes
// through cpu.PC, where the table finds it.
HOT_INLINE uint16_t move_registers(uint8_t postbyte, uint16_t pc, bool exchange)
{
    const unsigned first = postbyte >> 4;
    const unsigned second = postbyte & 0x0F;
    if (first == second)
        return pc;
    cpu.PC.w = pc;
    if (word_registers[first] && word_registers[second])
        move(word_registers[first], word_registers[second], exchange);
    else if (byte_registers[first] && byte_registers[second])
        move(byte_registers[first], byte_registers[second], exchange);
    return cpu.PC.w;
}

}  // namespace transfer_detail

// pc is the step's PC, after the postbyte; the result is PC after the move, which
// differs from pc only when the postbyte names PC.
HOT_INLINE uint16_t exchange_registers(uint8_t postbyte, uint16_t pc)
{
    return transfer_detail::move_registers(postbyte, pc, true);
}
HOT_INLINE uint16_t transfer_register(uint8_t postbyte, uint16_t pc)
{
    return transfer_detail::move_registers(postbyte, pc, false);
}
