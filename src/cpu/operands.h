// Operand fetch by addressing mode, shared by the unprefixed and the prefixed pages.
#pragma once

#include "cpu/alu.h"
#include "cpu/indexed.h"

enum class Mode { immediate, direct, indexed, extended };

// The effective address of a memory mode, computed once per instruction.
template <Mode M>
inline uint16_t effective_address()
{
    static_assert(M != Mode::immediate);
    if constexpr (M == Mode::direct)
        return fetch_direct_address();
    else if constexpr (M == Mode::indexed)
        return indexed_address();
    else
        return fetch_word();
}

template <Mode M>
inline uint8_t operand8()
{
    if constexpr (M == Mode::immediate)
        return fetch_byte();
    else
        return mem_read_u8(effective_address<M>());
}

template <Mode M>
inline uint16_t operand16()
{
    if constexpr (M == Mode::immediate)
        return fetch_word();
    else
        return mem_read_u16(effective_address<M>());
}

// A store takes the register's value before the address is computed and sets N and Z
// from the register afterwards: STX ,X++ stores the old X and tests the new one.
template <Mode M>
inline void store8(const uint8_t& reg)
{
    uint8_t value = reg;
    mem_write(effective_address<M>(), value);
    flags_ld8(reg);
}

template <Mode M>
inline void store16(const uint16_t& reg)
{
    uint16_t value = reg;
    mem_write_word(effective_address<M>(), value);
    flags_ld16(reg);
}

template <Mode M>
inline void load16(uint16_t& reg)
{
    reg = operand16<M>();
    flags_ld16(reg);
}
