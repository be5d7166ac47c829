// Operand fetch by addressing mode, shared by the unprefixed and the prefixed pages.
// Each takes the step's local PC (see fetch_byte).
#pragma once

#include "cpu/alu.h"
#include "cpu/indexed.h"

enum class Mode { immediate, direct, indexed, extended };

// The effective address of a memory mode, computed once per instruction.
template <Mode M>
HOT_INLINE uint16_t effective_address(uint16_t& pc)
{
    static_assert(M != Mode::immediate);
    if constexpr (M == Mode::direct)
        return fetch_direct_address(pc);
    else if constexpr (M == Mode::indexed)
        return indexed_address(pc);
    else
        return fetch_word(pc);
}

template <Mode M>
HOT_INLINE uint8_t operand8(uint16_t& pc)
{
    if constexpr (M == Mode::immediate)
        return fetch_byte(pc);
    else
        return mem_read_u8(effective_address<M>(pc));
}

template <Mode M>
HOT_INLINE uint16_t operand16(uint16_t& pc)
{
    if constexpr (M == Mode::immediate)
        return fetch_word(pc);
    else
        return mem_read_u16(effective_address<M>(pc));
}

// A store takes the register's value before the address is computed and sets N and Z
// from the register afterwards: STX ,X++ stores the old X and tests the new one.
template <Mode M>
HOT_INLINE void store8(uint16_t& pc, const uint8_t& reg)
{
    uint8_t value = reg;
    mem_write(effective_address<M>(pc), value);
    flags_ld8(reg);
}

template <Mode M>
HOT_INLINE void store16(uint16_t& pc, const uint16_t& reg)
{
    uint16_t value = reg;
    mem_write_word(effective_address<M>(pc), value);
    flags_ld16(reg);
}

template <Mode M>
HOT_INLINE void load16(uint16_t& pc, uint16_t& reg)
{
    reg = operand16<M>(pc);
    flags_ld16(reg);
}
