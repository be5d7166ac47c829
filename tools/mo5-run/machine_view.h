// The machine as the processor would see it, read without side effects: no bus
// access, so no bank-switch read and no register read logic runs.
#pragma once

#include <cstdint>

// The byte at the address from the memory the map selects now; for the I/O page the
// stored byte of the register.
uint8_t peek_byte(uint16_t address);
