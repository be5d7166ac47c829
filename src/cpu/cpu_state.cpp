#include "cpu/cpu_state.h"

#include "machine/memory.h"

CpuState cpu;

// Unlike the datasheet's reset, F stays clear and DP is kept.
void cpu_reset()
{
    cpu.PC.w = mem_read_word(0xFFFE);
    cpu.CC = CC_I;
}
