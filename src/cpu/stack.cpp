#include "cpu/stack.h"

void stack_detail::push_word_bytes(uint16_t top, uint16_t value)
{
    mem_write(top + 1u, value);
    mem_write(top, value >> 8);
}

namespace {

void enter_interrupt(uint16_t vector)
{
    cpu.CC |= CC_E;
    push_s(cpu, 0xFF);
    cpu.CC |= CC_I;
    cpu.PC.w = mem_read_u16(vector);
}

}  // namespace

void enter_swi() { enter_interrupt(0xFFFA); }
void enter_swi2() { enter_interrupt(0xFFF4); }
void enter_swi3() { enter_interrupt(0xFFF2); }

void raise_irq()
{
    if (cpu.CC & CC_I)
        return;
    enter_interrupt(0xFFF8);
}
