// The 6809's arithmetic and logic with their condition codes. Each operation clears
// the CC bits it computes and sets them again; E, F and I are never touched, and H
// only by the two 8-bit additions.
#pragma once

#include <array>

#include "cpu/registers.h"

namespace alu_detail {

// N and Z of each byte value: one load instead of a shift, a compare and their merge.
constexpr std::array<uint8_t, 256> make_nz8_table()
{
    std::array<uint8_t, 256> table{};
    for (unsigned r = 0; r < 256; ++r)
        table[r] = static_cast<uint8_t>(((r & 0x80) >> 4) | (r == 0 ? CC_Z : 0));
    return table;
}

inline constexpr std::array<uint8_t, 256> nz8_table = make_nz8_table();

HOT_INLINE uint8_t nz8(uint8_t r) { return nz8_table[r]; }
HOT_INLINE uint8_t nz16(uint16_t r) { return static_cast<uint8_t>(((r & 0x8000) >> 12) | (r == 0 ? CC_Z : 0)); }
HOT_INLINE void set_flags(CpuState& cpu, uint8_t unchanged_mask, uint8_t flags)
{
    cpu.CC = static_cast<uint8_t>((cpu.CC & unchanged_mask) | flags);
}
HOT_INLINE uint8_t carry_in(const CpuState& cpu) { return cpu.CC & CC_C; }

HOT_INLINE uint8_t add8(uint8_t R, uint8_t m, uint8_t c, uint8_t& result)
{
    unsigned sum = unsigned(R) + m + c;
    uint8_t r = static_cast<uint8_t>(sum);
    uint8_t half = (((R & 0x0F) + (m & 0x0F) + c) & 0x10) ? CC_H : 0;
    uint8_t overflow = ((R ^ r) & (m ^ r) & 0x80) ? CC_V : 0;
    result = r;
    return static_cast<uint8_t>(half | nz8(r) | overflow | ((sum >> 8) & 1));
}

HOT_INLINE uint8_t sub8(uint8_t R, uint8_t m, uint8_t c, uint8_t& result)
{
    int difference = int(R) - m - c;
    uint8_t r = static_cast<uint8_t>(difference);
    uint8_t overflow = ((R ^ m) & (R ^ r) & 0x80) ? CC_V : 0;
    result = r;
    return static_cast<uint8_t>(nz8(r) | overflow | (difference < 0 ? CC_C : 0));
}

// The x86 subtraction and addition set N, Z, V and C as the 6809 does for 16 bits (its
// carry is the 6809's borrow after a subtraction); reading the four from one
// instruction avoids a second operation for V and the separate tests for N and Z.
// MO5_PORTABLE_CPU (the CMake option of that name) keeps to the plain C++ below.
#if defined(__GCC_ASM_FLAG_OUTPUTS__) && defined(__x86_64__) && !defined(MO5_PORTABLE_CPU)
#define MO5_X86_FLAG_OUTPUTS 1
// LAHF copies SF, ZF and CF into bits 7, 6 and 0 of AH, whose bit 3 is always clear;
// SETO and a shift put OF there. The four 6809 flags then come from AH through a table.
#define MO5_X86_FLAGS_TO_AH "\n\tlahf\n\tseto %%al\n\tshlb $3, %%al\n\torb %%al, %%ah\n\tmovzbl %%ah, %%eax"

constexpr std::array<uint8_t, 256> make_lahf_table()
{
    std::array<uint8_t, 256> table{};
    for (unsigned ah = 0; ah < 256; ++ah)
        table[ah] = static_cast<uint8_t>(((ah & 0x80) ? CC_N : 0) | ((ah & 0x40) ? CC_Z : 0) |
                                         ((ah & 0x08) ? CC_V : 0) | ((ah & 0x01) ? CC_C : 0));
    return table;
}

inline constexpr std::array<uint8_t, 256> lahf_table = make_lahf_table();
#endif

HOT_INLINE uint8_t sub16(uint16_t R, uint16_t m, uint16_t& result)
{
#ifdef MO5_X86_FLAG_OUTPUTS
    uint64_t index;
    asm("subw %[m], %[r]" MO5_X86_FLAGS_TO_AH : [r] "+r"(R), "=&a"(index) : [m] "r"(m) : "cc");
    result = R;
    return lahf_table[index];
#else
    uint16_t r;
    int16_t signed_result;
    bool borrow = __builtin_sub_overflow(R, m, &r);
    bool overflow = __builtin_sub_overflow(static_cast<int16_t>(R), static_cast<int16_t>(m), &signed_result);
    result = r;
    return static_cast<uint8_t>(nz16(r) | (overflow ? CC_V : 0) | (borrow ? CC_C : 0));
#endif
}

// The flags of sub16 without its result.
HOT_INLINE uint8_t cmp16(uint16_t R, uint16_t m)
{
#ifdef MO5_X86_FLAG_OUTPUTS
    uint64_t index;
    asm("cmpw %[m], %[r]" MO5_X86_FLAGS_TO_AH : "=&a"(index) : [r] "r"(R), [m] "r"(m) : "cc");
    return lahf_table[index];
#else
    uint16_t discarded;
    return sub16(R, m, discarded);
#endif
}

}  // namespace alu_detail

HOT_INLINE uint8_t alu_neg(CpuState& cpu, uint8_t v)
{
    uint8_t r = static_cast<uint8_t>(-v);
    alu_detail::set_flags(cpu, 0xF0, static_cast<uint8_t>(alu_detail::nz8(r) | (r == 0x80 ? CC_V : 0) | (r != 0 ? CC_C : 0)));
    return r;
}

HOT_INLINE uint8_t alu_com(CpuState& cpu, uint8_t v)
{
    uint8_t r = static_cast<uint8_t>(~v);
    alu_detail::set_flags(cpu, 0xF0, static_cast<uint8_t>(alu_detail::nz8(r) | CC_C));
    return r;
}

HOT_INLINE uint8_t alu_clr(CpuState& cpu)
{
    alu_detail::set_flags(cpu, 0xF0, CC_Z);
    return 0;
}

HOT_INLINE uint8_t alu_inc(CpuState& cpu, uint8_t v)
{
    uint8_t r = static_cast<uint8_t>(v + 1);
    alu_detail::set_flags(cpu, 0xF1, static_cast<uint8_t>(alu_detail::nz8(r) | (r == 0x80 ? CC_V : 0)));
    return r;
}

HOT_INLINE uint8_t alu_dec(CpuState& cpu, uint8_t v)
{
    uint8_t r = static_cast<uint8_t>(v - 1);
    alu_detail::set_flags(cpu, 0xF1, static_cast<uint8_t>(alu_detail::nz8(r) | (r == 0x7F ? CC_V : 0)));
    return r;
}

// D = A x B. N is cleared (not left as it was), V and H are left alone.
HOT_INLINE void alu_mul(CpuState& cpu)
{
    cpu.D.w = static_cast<uint16_t>((cpu.D.w >> 8) * (cpu.D.w & 0xFF));
    alu_detail::set_flags(cpu, 0xF2, static_cast<uint8_t>((cpu.D.w == 0 ? CC_Z : 0) | ((cpu.D.w >> 7) & 1)));
}

// The 8-bit register forms take A or B as a byte reference or as an Accumulator.
template <typename Register>
HOT_INLINE void alu_add8(CpuState& cpu, Register&& R, uint8_t m)
{
    uint8_t r;
    alu_detail::set_flags(cpu, 0xD0, alu_detail::add8(R, m, 0, r));
    R = r;
}

template <typename Register>
HOT_INLINE void alu_adc8(CpuState& cpu, Register&& R, uint8_t m)
{
    uint8_t r;
    alu_detail::set_flags(cpu, 0xD0, alu_detail::add8(R, m, alu_detail::carry_in(cpu), r));
    R = r;
}

HOT_INLINE void alu_add16(CpuState& cpu, uint16_t& R, uint16_t m)
{
#ifdef MO5_X86_FLAG_OUTPUTS
    uint16_t sum = R;
    uint64_t index;
    asm("addw %[m], %[r]" MO5_X86_FLAGS_TO_AH : [r] "+r"(sum), "=&a"(index) : [m] "r"(m) : "cc");
    R = sum;
    alu_detail::set_flags(cpu, 0xF0, alu_detail::lahf_table[index]);
#else
    uint16_t r;
    int16_t signed_result;
    bool carry = __builtin_add_overflow(R, m, &r);
    bool overflow = __builtin_add_overflow(static_cast<int16_t>(R), static_cast<int16_t>(m), &signed_result);
    R = r;
    alu_detail::set_flags(cpu, 0xF0, static_cast<uint8_t>(alu_detail::nz16(r) | (overflow ? CC_V : 0) | (carry ? CC_C : 0)));
#endif
}

template <typename Register>
HOT_INLINE void alu_sub8(CpuState& cpu, Register&& R, uint8_t m)
{
    uint8_t r;
    alu_detail::set_flags(cpu, 0xF0, alu_detail::sub8(R, m, 0, r));
    R = r;
}

template <typename Register>
HOT_INLINE void alu_sbc8(CpuState& cpu, Register&& R, uint8_t m)
{
    uint8_t r;
    alu_detail::set_flags(cpu, 0xF0, alu_detail::sub8(R, m, alu_detail::carry_in(cpu), r));
    R = r;
}

HOT_INLINE void alu_sub16(CpuState& cpu, uint16_t& R, uint16_t m)
{
    alu_detail::set_flags(cpu, 0xF0, alu_detail::sub16(R, m, R));
}

HOT_INLINE void alu_cmp8(CpuState& cpu, uint8_t R, uint8_t m)
{
    uint8_t discarded;
    alu_detail::set_flags(cpu, 0xF0, alu_detail::sub8(R, m, 0, discarded));
}

HOT_INLINE void alu_cmp16(CpuState& cpu, const uint16_t& R, uint16_t m)
{
    alu_detail::set_flags(cpu, 0xF0, alu_detail::cmp16(R, m));
}

// Decimal adjust of A after a BCD addition. V becomes N XOR C of the adjusted result.
HOT_INLINE uint8_t alu_daa(CpuState& cpu, uint8_t v)
{
    unsigned t = v;
    if ((cpu.CC & CC_H) || (t & 0x0F) > 9)
        t += 0x06;
    if ((cpu.CC & CC_C) || (t & 0x1F0) > 0x90)
        t += 0x60;
    uint8_t r = static_cast<uint8_t>(t);
    uint8_t c = static_cast<uint8_t>((cpu.CC & CC_C) | ((t >> 8) & 1));
    uint8_t n = (r & 0x80) ? 1 : 0;
    uint8_t v_flag = (n ^ c) ? CC_V : 0;
    alu_detail::set_flags(cpu, 0xF0, static_cast<uint8_t>(alu_detail::nz8(r) | v_flag | c));
    return r;
}

HOT_INLINE uint8_t alu_lsr(CpuState& cpu, uint8_t v)
{
    uint8_t r = static_cast<uint8_t>(v >> 1);
    alu_detail::set_flags(cpu, 0xF2, static_cast<uint8_t>((r == 0 ? CC_Z : 0) | (v & 1)));
    return r;
}

HOT_INLINE uint8_t alu_ror(CpuState& cpu, uint8_t v)
{
    uint8_t r = static_cast<uint8_t>((v >> 1) | (alu_detail::carry_in(cpu) << 7));
    alu_detail::set_flags(cpu, 0xF2, static_cast<uint8_t>(alu_detail::nz8(r) | (v & 1)));
    return r;
}

HOT_INLINE uint8_t alu_rol(CpuState& cpu, uint8_t v)
{
    uint8_t r = static_cast<uint8_t>((v << 1) | alu_detail::carry_in(cpu));
    uint8_t overflow = ((v ^ (v << 1)) & 0x80) ? CC_V : 0;
    alu_detail::set_flags(cpu, 0xF0, static_cast<uint8_t>(alu_detail::nz8(r) | overflow | (v >> 7)));
    return r;
}

HOT_INLINE uint8_t alu_asr(CpuState& cpu, uint8_t v)
{
    uint8_t r = static_cast<uint8_t>((v >> 1) | (v & 0x80));
    alu_detail::set_flags(cpu, 0xF2, static_cast<uint8_t>(alu_detail::nz8(r) | (v & 1)));
    return r;
}

HOT_INLINE uint8_t alu_asl(CpuState& cpu, uint8_t v)
{
    uint8_t r = static_cast<uint8_t>(v << 1);
    uint8_t overflow = ((v ^ (v << 1)) & 0x80) ? CC_V : 0;
    alu_detail::set_flags(cpu, 0xF0, static_cast<uint8_t>(alu_detail::nz8(r) | overflow | (v >> 7)));
    return r;
}

HOT_INLINE void flags_ld8(CpuState& cpu, uint8_t v) { alu_detail::set_flags(cpu, 0xF1, alu_detail::nz8(v)); }
HOT_INLINE void flags_ld16(CpuState& cpu, uint16_t v) { alu_detail::set_flags(cpu, 0xF1, alu_detail::nz16(v)); }
