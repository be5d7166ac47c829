/*
 * Out-of-line stacking: a word pushed byte by byte, and the maskable interrupt request.
 */
#include "cpu/stack.h"

#include "cpu/cpu_state.h"

void stack_detail::push_word_bytes(uint16_t top, uint16_t value)
{
    mem_write(top + 1u, value);
    mem_write(top, value >> 8);
}

void raise_irq()
{
    if (cpu.CC & CC_I)
        return;
    enter_interrupt(cpu, irq_vector);
}
