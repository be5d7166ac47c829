// Stacking by register-list mask, register exchange and transfer, interrupt entry.
#pragma once

#include "cpu/cpu_state.h"

namespace stack_detail {

inline void push_byte(uint16_t& sp, uint8_t value)
{
    sp = static_cast<uint16_t>(sp - 1);
    mem_write(sp, value);
}

inline uint8_t pull_byte(uint16_t& sp)
{
    uint8_t value = mem_read_u8(sp);
    sp = static_cast<uint16_t>(sp + 1);
    return value;
}

// Low byte first, so the high byte ends at the lower address.
inline void push_word(uint16_t& sp, const Reg16& reg)
{
    push_byte(sp, reg.lo);
    push_byte(sp, reg.hi);
}

inline void pull_word(uint16_t& sp, Reg16& reg)
{
    reg.hi = pull_byte(sp);
    reg.lo = pull_byte(sp);
}

// `other` is the stack pointer that bit 6 names: U on the S stack, S on the U stack.
inline void push(Reg16& sp, Reg16& other, uint8_t mask)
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

inline void pull(Reg16& sp, Reg16& other, uint8_t mask)
{
    if (mask & 0x01) cpu.CC = pull_byte(sp.w);
    if (mask & 0x02) cpu.D.hi = pull_byte(sp.w);
    if (mask & 0x04) cpu.D.lo = pull_byte(sp.w);
    if (mask & 0x08) cpu.direct_address.hi = pull_byte(sp.w);
    if (mask & 0x10) pull_word(sp.w, cpu.X);
    if (mask & 0x20) pull_word(sp.w, cpu.Y);
    if (mask & 0x40) pull_word(sp.w, other);
    if (mask & 0x80) pull_word(sp.w, cpu.PC);
}

}  // namespace stack_detail

inline void push_s(uint8_t mask) { stack_detail::push(cpu.S, cpu.U, mask); }
inline void pull_s(uint8_t mask) { stack_detail::pull(cpu.S, cpu.U, mask); }
inline void push_u(uint8_t mask) { stack_detail::push(cpu.U, cpu.S, mask); }
inline void pull_u(uint8_t mask) { stack_detail::pull(cpu.U, cpu.S, mask); }

void exchange_registers(uint8_t postbyte);
void transfer_register(uint8_t postbyte);
void enter_swi();
void enter_swi2();
void enter_swi3();
// Enters the IRQ handler unless I is set; a masked request is lost.
void raise_irq();
