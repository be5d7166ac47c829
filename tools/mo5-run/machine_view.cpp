/*
 * Forwards a peek to the memory map's mapped_byte.
 */
#include "machine_view.h"

#include "machine/memory_map.h"

uint8_t peek_byte(uint16_t address) { return mapped_byte(address); }
