// Stacking by register-list mask and interrupt entry (EXG and TFR: cpu/transfer.h).
#pragma once

#include "cpu/cpu_state.h"

namespace stack_detail {

// The low byte stored at top + 1, then the high byte at top; out of line (see
// mem_read_word_slow).
void push_word_bytes(uint16_t top, uint16_t value);

HOT_INLINE void push_byte(uint16_t& sp, uint8_t value)
{
    sp = static_cast<uint16_t>(sp - 1);
    mem_write(sp, value);
}

HOT_INLINE uint8_t pull_byte(uint16_t& sp)
{
    uint8_t value = mem_read_u8(sp);
    sp = static_cast<uint16_t>(sp + 1);
    return value;
}

// Low byte first, so the high byte ends at the lower address. Where both bytes land in
// one plain page the order cannot be seen, and one word store serves.
HOT_INLINE void push_word(uint16_t& sp, const Reg16& reg)
{
    uint16_t value = reg.w;
    uint16_t top = static_cast<uint16_t>(sp - 2);
    sp = top;
    if (bus_map.write[top >> 12] && (top & 0xFFF) != 0xFFF) [[likely]] {
        mem_write_word(top, value);
        return;
    }
    push_word_bytes(top, value);
}

// High byte first, then the low byte: a word read at the stack pointer. The register is
// written whole (see Accumulator).
HOT_INLINE void pull_word(uint16_t& sp, Reg16& reg)
{
    reg.w = mem_read_u16(sp);
    sp = static_cast<uint16_t>(sp + 2);
}

// `other` is the stack pointer that bit 6 names: U on the S stack, S on the U stack.
HOT_INLINE void push(Reg16& sp, Reg16& other, uint8_t mask)
{
    if (mask & 0x80) push_word(sp.w, cpu.PC);
    if (mask & 0x40) push_word(sp.w, other);
    if (mask & 0x20) push_word(sp.w, cpu.Y);
    if (mask & 0x10) push_word(sp.w, cpu.X);
    if (mask & 0x08) push_byte(sp.w, cpu.direct_address.hi);
    if (mask & 0x04) push_byte(sp.w, cpu.D.lo);
    if (mask & 0x02) push_byte(sp.w, cpu.D.hi);
    if (mask & 0x01) push_byte(sp.w, cpu.CC);
}

HOT_INLINE void pull(Reg16& sp, Reg16& other, uint8_t mask)
{
    if (mask & 0x01) cpu.CC = pull_byte(sp.w);
    if (mask & 0x02) accumulator_A = pull_byte(sp.w);
    if (mask & 0x04) accumulator_B = pull_byte(sp.w);
    if (mask & 0x08) cpu.direct_address.hi = pull_byte(sp.w);
    if (mask & 0x10) pull_word(sp.w, cpu.X);
    if (mask & 0x20) pull_word(sp.w, cpu.Y);
    if (mask & 0x40) pull_word(sp.w, other);
    if (mask & 0x80) pull_word(sp.w, cpu.PC);
}

}  // namespace stack_detail

// push_s(0x80) and pull_s(0x80) for a PC held by the instruction step.
HOT_INLINE void push_return_address(uint16_t pc)
{
    Reg16 value;
    value.w = pc;
    stack_detail::push_word(cpu.S.w, value);
}

HOT_INLINE uint16_t pull_return_address()
{
    Reg16 value;
    stack_detail::pull_word(cpu.S.w, value);
    return value.w;
}

HOT_INLINE void push_s(uint8_t mask) { stack_detail::push(cpu.S, cpu.U, mask); }
HOT_INLINE void pull_s(uint8_t mask) { stack_detail::pull(cpu.S, cpu.U, mask); }
HOT_INLINE void push_u(uint8_t mask) { stack_detail::push(cpu.U, cpu.S, mask); }
HOT_INLINE void pull_u(uint8_t mask) { stack_detail::pull(cpu.U, cpu.S, mask); }

#include "cpu/transfer.h"

void enter_swi();
void enter_swi2();
void enter_swi3();
// Enters the IRQ handler unless I is set; a masked request is lost.
void raise_irq();
