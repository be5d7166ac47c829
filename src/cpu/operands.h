// Operand fetch by addressing mode, shared by the unprefixed and the prefixed pages.
// Each takes the step's code stream (see BusCode and PrefetchedCode).
#pragma once

#include "cpu/alu.h"
#include "cpu/indexed.h"

enum class Mode { immediate, direct, indexed, extended };

// The effective address of a memory mode, computed once per instruction.
template <Mode M, typename Code>
HOT_INLINE uint16_t effective_address(Code& code)
{
    static_assert(M != Mode::immediate);
    if constexpr (M == Mode::direct)
        return fetch_direct_address(code);
    else if constexpr (M == Mode::indexed)
        return indexed_address(code);
    else
        return fetch_word(code);
}

template <Mode M, typename Code>
HOT_INLINE uint8_t operand8(Code& code)
{
    if constexpr (M == Mode::immediate)
        return fetch_byte(code);
    else
        return mem_read_u8(effective_address<M>(code));
}

template <Mode M, typename Code>
HOT_INLINE uint16_t operand16(Code& code)
{
    if constexpr (M == Mode::immediate)
        return fetch_word(code);
    else
        return mem_read_u16(effective_address<M>(code));
}

// A store takes the register's value before the address is computed and sets N and Z
// from the register afterwards: STX ,X++ stores the old X and tests the new one.
template <Mode M, typename Code>
HOT_INLINE void store8(Code& code, const uint8_t& reg)
{
    uint8_t value = reg;
    mem_write(effective_address<M>(code), value);
    flags_ld8(reg);
}

template <Mode M, typename Code>
HOT_INLINE void store16(Code& code, const uint16_t& reg)
{
    uint16_t value = reg;
    mem_write_word(effective_address<M>(code), value);
    flags_ld16(reg);
}

template <Mode M, typename Code>
HOT_INLINE void load16(Code& code, uint16_t& reg)
{
    reg = operand16<M>(code);
    flags_ld16(reg);
}
