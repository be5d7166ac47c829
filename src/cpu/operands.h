// Operand fetch by addressing mode, shared by the unprefixed and the prefixed pages.
// Each takes the step's code stream (see BusCode and PrefetchedCode).
#pragma once

#include "cpu/alu.h"
#include "cpu/indexed.h"

enum class Mode { immediate, direct, indexed, extended };

// The effective address of a memory mode, computed once per instruction.
template <Mode M, typename Code>
HOT_INLINE uint16_t effective_address(CpuState& cpu, Code& code)
{
    static_assert(M != Mode::immediate);
    if constexpr (M == Mode::direct)
        return fetch_direct_address(cpu, code);
    else if constexpr (M == Mode::indexed)
        return indexed_address(cpu, code);
    else
        return fetch_word(code);
}

template <Mode M, typename Code>
HOT_INLINE uint8_t operand8(CpuState& cpu, Code& code)
{
    if constexpr (M == Mode::immediate)
        return fetch_byte(code);
    else
        return mem_read(effective_address<M>(cpu, code));
}

template <Mode M, typename Code>
HOT_INLINE uint16_t operand16(CpuState& cpu, Code& code)
{
    if constexpr (M == Mode::immediate)
        return fetch_word(code);
    else
        return mem_read_word(effective_address<M>(cpu, code));
}

// A store takes the register's value before the address is computed and sets N and Z
// from the register afterwards: STX ,X++ stores the old X and tests the new one. The
// 8-bit stores are of A and B, which no address computation changes.
template <Mode M, typename Code>
HOT_INLINE void store8(CpuState& cpu, Code& code, uint8_t value)
{
    mem_write(effective_address<M>(cpu, code), value);
    flags_ld8(cpu, value);
}

template <Mode M, typename Code>
HOT_INLINE void store16(CpuState& cpu, Code& code, const uint16_t& reg)
{
    uint16_t value = reg;
    mem_write_word(effective_address<M>(cpu, code), value);
    flags_ld16(cpu, reg);
}

template <Mode M, typename Code>
HOT_INLINE void load16(CpuState& cpu, Code& code, uint16_t& reg)
{
    reg = operand16<M>(cpu, code);
    flags_ld16(cpu, reg);
}
