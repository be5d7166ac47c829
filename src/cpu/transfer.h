// EXG and TFR by postbyte. The postbyte is dispatched whole, so that each of the 256
// forms is compiled with its two registers known.
#pragma once

#include "cpu/cpu_state.h"

namespace transfer_detail {

constexpr bool is_word_code(int code) { return code <= 0x5; }
constexpr bool is_byte_code(int code) { return code >= 0x8 && code <= 0xB; }

template <int CODE, typename Cpu>
HOT_INLINE uint16_t& word_register(Cpu& cpu)
{
    if constexpr (CODE == 0x0) return cpu.D.w;
    else if constexpr (CODE == 0x1) return cpu.X.w;
    else if constexpr (CODE == 0x2) return cpu.Y.w;
    else if constexpr (CODE == 0x3) return cpu.U.w;
    else if constexpr (CODE == 0x4) return cpu.S.w;
    else return cpu.PC.w;
}

template <int CODE, typename Cpu>
HOT_INLINE uint8_t read_byte_register(Cpu& cpu)
{
    if constexpr (CODE == 0x8) return accumulator_A(cpu);
    else if constexpr (CODE == 0x9) return accumulator_B(cpu);
    else if constexpr (CODE == 0xA) return cpu.CC;
    else return read_DP(cpu);
}

// A and B are written as a whole D (see Accumulator); a byte moved into CC replaces
// every flag.
template <int CODE, typename Cpu>
HOT_INLINE void write_byte_register(Cpu& cpu, uint8_t value)
{
    if constexpr (CODE == 0x8) accumulator_A(cpu) = value;
    else if constexpr (CODE == 0x9) accumulator_B(cpu) = value;
    else if constexpr (CODE == 0xA) cpu.CC = value;
    else write_DP(cpu, value);
}

// Only pairs of the same width and of two different registers do anything.
template <unsigned POSTBYTE, bool EXCHANGE, typename Cpu>
HOT_INLINE void move_form(Cpu& cpu)
{
    constexpr int first = POSTBYTE >> 4;
    constexpr int second = POSTBYTE & 0x0F;
    if constexpr (first == second) {
        return;
    } else if constexpr (is_word_code(first) && is_word_code(second)) {
        uint16_t& r1 = word_register<first>(cpu);
        uint16_t& r2 = word_register<second>(cpu);
        if constexpr (EXCHANGE) {
            uint16_t temporary = r1;
            cpu.operand_word.w = temporary;
            r1 = r2;
            r2 = temporary;
        } else {
            r2 = r1;
        }
    } else if constexpr (is_byte_code(first) && is_byte_code(second)) {
        uint8_t v1 = read_byte_register<first>(cpu);
        if constexpr (EXCHANGE) {
            uint8_t v2 = read_byte_register<second>(cpu);
            write_byte_register<first>(cpu, v2);
        }
        write_byte_register<second>(cpu, v1);
    }
}

// PC goes through cpu.PC only for the forms that name it (code 5 on either side), so
// that it stays in a register otherwise; the test is made when compiling each form.
template <unsigned POSTBYTE, bool EXCHANGE, typename Cpu>
HOT_INLINE uint16_t move_form_at(Cpu& cpu, uint16_t pc)
{
    if constexpr ((POSTBYTE >> 4) == 0x5 || (POSTBYTE & 0x0F) == 0x5) {
        cpu.PC.w = pc;
        move_form<POSTBYTE, EXCHANGE>(cpu);
        return cpu.PC.w;
    } else {
        move_form<POSTBYTE, EXCHANGE>(cpu);
        return pc;
    }
}

#define TRANSFER_CASE(n) case (n): return move_form_at<(n), EXCHANGE>(cpu, pc);
#define TRANSFER_CASES_4(n) TRANSFER_CASE(n) TRANSFER_CASE(n + 1) TRANSFER_CASE(n + 2) TRANSFER_CASE(n + 3)
#define TRANSFER_CASES_16(n) TRANSFER_CASES_4(n) TRANSFER_CASES_4(n + 4) TRANSFER_CASES_4(n + 8) TRANSFER_CASES_4(n + 12)
#define TRANSFER_CASES_64(n) TRANSFER_CASES_16(n) TRANSFER_CASES_16(n + 16) TRANSFER_CASES_16(n + 32) TRANSFER_CASES_16(n + 48)

template <bool EXCHANGE, typename Cpu>
HOT_INLINE uint16_t move_registers(Cpu& cpu, uint8_t postbyte, uint16_t pc)
{
    switch (postbyte) {
        TRANSFER_CASES_64(0x00)
        TRANSFER_CASES_64(0x40)
        TRANSFER_CASES_64(0x80)
        TRANSFER_CASES_64(0xC0)
    }
    __builtin_unreachable();
}

#undef TRANSFER_CASES_64
#undef TRANSFER_CASES_16
#undef TRANSFER_CASES_4
#undef TRANSFER_CASE

}  // namespace transfer_detail

// pc is the step's PC, after the postbyte; the result is PC after the move.
// exchange_registers uses operand_word as its swap temporary.
template <typename Cpu>
HOT_INLINE uint16_t exchange_registers(Cpu& cpu, uint8_t postbyte, uint16_t pc)
{
    return transfer_detail::move_registers<true>(cpu, postbyte, pc);
}
template <typename Cpu>
HOT_INLINE uint16_t transfer_register(Cpu& cpu, uint8_t postbyte, uint16_t pc)
{
    return transfer_detail::move_registers<false>(cpu, postbyte, pc);
}
