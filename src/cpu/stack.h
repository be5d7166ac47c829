// Stacking by register-list mask and interrupt entry (EXG and TFR: cpu/transfer.h).
#pragma once

#include "cpu/registers.h"
#include "machine/memory.h"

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
    uint8_t value = mem_read(sp);
    sp = static_cast<uint16_t>(sp + 1);
    return value;
}

// Low byte first, so the high byte ends at the lower address. Where both bytes land in
// one plain page the order cannot be seen, and one word store serves.
HOT_INLINE void push_word_value(uint16_t top, uint16_t value)
{
    if (uint8_t* word = plain_word_to_write(top)) [[likely]] {
        store_word(word, value);
        return;
    }
    push_word_bytes(top, value);
}

HOT_INLINE void push_word(uint16_t& sp, uint16_t value)
{
    uint16_t top = static_cast<uint16_t>(sp - 2);
    sp = top;
    push_word_value(top, value);
}

// High byte first, then the low byte: a word read at the stack pointer. The register is
// written whole (see Accumulator).
HOT_INLINE void pull_word(uint16_t& sp, uint16_t& reg)
{
    reg = mem_read_word(sp);
    sp = static_cast<uint16_t>(sp + 2);
}

// `other` is the stack pointer that bit 6 names: U on the S stack, S on the U stack.
HOT_INLINE void push(CpuState& cpu, Reg16& sp, Reg16& other, uint8_t mask)
{
    if (mask & 0x80) push_word(sp.w, cpu.PC.w);
    if (mask & 0x40) push_word(sp.w, other.w);
    if (mask & 0x20) push_word(sp.w, cpu.Y.w);
    if (mask & 0x10) push_word(sp.w, cpu.X.w);
    if (mask & 0x08) push_byte(sp.w, cpu.DP);
    if (mask & 0x04) push_byte(sp.w, static_cast<uint8_t>(cpu.D.w));
    if (mask & 0x02) push_byte(sp.w, static_cast<uint8_t>(cpu.D.w >> 8));
    if (mask & 0x01) push_byte(sp.w, cpu.CC);
}

HOT_INLINE void pull(CpuState& cpu, Reg16& sp, Reg16& other, uint8_t mask)
{
    if (mask & 0x01) cpu.CC = pull_byte(sp.w);
    if (mask & 0x02) accumulator_A(cpu) = pull_byte(sp.w);
    if (mask & 0x04) accumulator_B(cpu) = pull_byte(sp.w);
    if (mask & 0x08) cpu.DP = pull_byte(sp.w);
    if (mask & 0x10) pull_word(sp.w, cpu.X.w);
    if (mask & 0x20) pull_word(sp.w, cpu.Y.w);
    if (mask & 0x40) pull_word(sp.w, other.w);
    if (mask & 0x80) pull_word(sp.w, cpu.PC.w);
}

}  // namespace stack_detail

// push_s(0x80) and pull_s(0x80) for a PC held by the instruction step.
HOT_INLINE void push_return_address(CpuState& cpu, uint16_t pc)
{
    stack_detail::push_word(cpu.S.w, pc);
}

HOT_INLINE uint16_t pull_return_address(CpuState& cpu)
{
    uint16_t value;
    stack_detail::pull_word(cpu.S.w, value);
    return value;
}

HOT_INLINE void push_s(CpuState& cpu, uint8_t mask) { stack_detail::push(cpu, cpu.S, cpu.U, mask); }
HOT_INLINE void pull_s(CpuState& cpu, uint8_t mask) { stack_detail::pull(cpu, cpu.S, cpu.U, mask); }
HOT_INLINE void push_u(CpuState& cpu, uint8_t mask) { stack_detail::push(cpu, cpu.U, cpu.S, mask); }
HOT_INLINE void pull_u(CpuState& cpu, uint8_t mask) { stack_detail::pull(cpu, cpu.U, cpu.S, mask); }

// E set, the whole register file stacked, then I set and PC from the vector.
HOT_INLINE void enter_interrupt(CpuState& cpu, uint16_t vector)
{
    cpu.CC |= CC_E;
    push_s(cpu, 0xFF);
    cpu.CC |= CC_I;
    cpu.PC.w = mem_read_word(vector);
}

constexpr uint16_t swi_vector = 0xFFFA;
constexpr uint16_t swi2_vector = 0xFFF4;
constexpr uint16_t swi3_vector = 0xFFF2;
constexpr uint16_t irq_vector = 0xFFF8;

// Enters the IRQ handler unless I is set; a masked request is lost. On the machine's
// register file (cpu/cpu_state.h).
void raise_irq();
