#include "timing/reset_line.h"

#include "cpu/cpu_state.h"
#include "machine/memory.h"

void pulse_reset_line()
{
    cpu.DP = 0;
    cpu.CC = static_cast<uint8_t>(cpu.CC | CC_I | CC_F);
    cpu.PC.w = mem_read_u16(0xFFFE);  // the monitor's page: no register, no bank switch

    machine.system_ddra = 0;
    machine.system_ddrb = 0;
    io_stored(0xA7C2) = 0;
    io_stored(0xA7C3) = 0;
    machine.game_ddra = 0;
    io_stored(0xA7CE) = 0;
    io_stored(0xA7CF) = 0;
}
