// EXG and TFR by postbyte: the high nibble names the first register (TFR's source),
// the low nibble the second (TFR's destination).
#pragma once

#include <cstdint>

// pc is the step's PC, after the postbyte; the result is PC after the move, which
// differs from pc only when the postbyte names PC. Only pairs of the same width and of
// two different registers do anything.
uint16_t exchange_registers(uint8_t postbyte, uint16_t pc);
uint16_t transfer_register(uint8_t postbyte, uint16_t pc);
