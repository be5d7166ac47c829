// Stacking by register-list mask and interrupt entry (EXG and TFR: cpu/transfer.h).
#pragma once

#include "cpu/cpu_state.h"

namespace stack_detail {

// The low byte stored at top + 1, then the high byte at top; out of line (see
// mem_read_word_slow).
void push_word_bytes(uint16_t top, uint16_t value);

HOT_INLINE void push_byte(CpuState& cpu, uint16_t& sp, uint8_t value)
{
    sp = static_cast<uint16_t>(sp - 1);
    bus_write8(cpu, sp, value);
}

HOT_INLINE uint8_t pull_byte(CpuState& cpu, uint16_t& sp)
{
    uint8_t value = bus_read8(cpu, sp);
    sp = static_cast<uint16_t>(sp + 1);
    return value;
}

// Low byte first, so the high byte ends at the lower address. Where both bytes land in
// one plain page the order cannot be seen, and one word store serves.
HOT_INLINE void push_word_value(CpuState&, uint16_t top, uint16_t value)
{
    if (uint8_t* word = plain_word_to_write(top)) [[likely]] {
        store_word(word, value);
        return;
    }
    push_word_bytes(top, value);
}

HOT_INLINE void push_word(CpuState& cpu, uint16_t& sp, uint16_t value)
{
    uint16_t top = static_cast<uint16_t>(sp - 2);
    sp = top;
    push_word_value(cpu, top, value);
}

// High byte first, then the low byte: a word read at the stack pointer. The register is
// written whole (see Accumulator).
HOT_INLINE void pull_word(CpuState& cpu, uint16_t& sp, uint16_t& reg)
{
    reg = bus_read16(cpu, sp);
    sp = static_cast<uint16_t>(sp + 2);
}

// `other` is the stack pointer that bit 6 names: U on the S stack, S on the U stack.
HOT_INLINE void push(CpuState& cpu, Reg16& sp, Reg16& other, uint8_t mask)
{
    if (mask & 0x80) push_word(cpu, sp.w, cpu.PC.w);
    if (mask & 0x40) push_word(cpu, sp.w, other.w);
    if (mask & 0x20) push_word(cpu, sp.w, cpu.Y.w);
    if (mask & 0x10) push_word(cpu, sp.w, cpu.X.w);
    if (mask & 0x08) push_byte(cpu, sp.w, cpu.DP);
    if (mask & 0x04) push_byte(cpu, sp.w, static_cast<uint8_t>(cpu.D.w));
    if (mask & 0x02) push_byte(cpu, sp.w, static_cast<uint8_t>(cpu.D.w >> 8));
    if (mask & 0x01) push_byte(cpu, sp.w, cpu.CC);
}

HOT_INLINE void pull(CpuState& cpu, Reg16& sp, Reg16& other, uint8_t mask)
{
    if (mask & 0x01) cpu.CC = pull_byte(cpu, sp.w);
    if (mask & 0x02) accumulator_A(cpu) = pull_byte(cpu, sp.w);
    if (mask & 0x04) accumulator_B(cpu) = pull_byte(cpu, sp.w);
    if (mask & 0x08) cpu.DP = pull_byte(cpu, sp.w);
    if (mask & 0x10) pull_word(cpu, sp.w, cpu.X.w);
    if (mask & 0x20) pull_word(cpu, sp.w, cpu.Y.w);
    if (mask & 0x40) pull_word(cpu, sp.w, other.w);
    if (mask & 0x80) pull_word(cpu, sp.w, cpu.PC.w);
}

}  // namespace stack_detail

// push_s(0x80) and pull_s(0x80) for a PC held by the instruction step.
HOT_INLINE void push_return_address(CpuState& cpu, uint16_t pc)
{
    stack_detail::push_word(cpu, cpu.S.w, pc);
}

HOT_INLINE uint16_t pull_return_address(CpuState& cpu)
{
    uint16_t value;
    stack_detail::pull_word(cpu, cpu.S.w, value);
    return value;
}

HOT_INLINE void push_s(CpuState& cpu, uint8_t mask) { stack_detail::push(cpu, cpu.S, cpu.U, mask); }
HOT_INLINE void pull_s(CpuState& cpu, uint8_t mask) { stack_detail::pull(cpu, cpu.S, cpu.U, mask); }
HOT_INLINE void push_u(CpuState& cpu, uint8_t mask) { stack_detail::push(cpu, cpu.U, cpu.S, mask); }
HOT_INLINE void pull_u(CpuState& cpu, uint8_t mask) { stack_detail::pull(cpu, cpu.U, cpu.S, mask); }

void enter_swi();
void enter_swi2();
void enter_swi3();
// Enters the IRQ handler unless I is set; a masked request is lost.
void raise_irq();
