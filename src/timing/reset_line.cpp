/*
 * Resets the processor, then zeroes chosen PIA registers singly, leaving the ports' data as it
 * was.
 */
#include "timing/reset_line.h"

#include "cpu/cpu_state.h"
#include "machine/memory.h"

void pulse_reset_line()
{
    cpu_reset();

    machine.system_ddra = 0;
    machine.system_ddrb = 0;
    io_stored(0xA7C2) = 0;
    io_stored(0xA7C3) = 0;
    machine.game_ddra = 0;
    io_stored(0xA7CE) = 0;
    io_stored(0xA7CF) = 0;
}
