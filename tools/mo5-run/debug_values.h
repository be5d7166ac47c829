// What the debugger's commands name and change: numbers and symbols, registers, memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "address_names.h"

// A number in C notation (0x2000, 8192), as $hex ($2000), or a name of the symbols;
// nothing when it is none of them or above max, with the reason in error.
std::optional<uint32_t> parse_debug_value(const std::string& text, uint32_t max, const AddressNames* names,
                                          std::string& error);

// REG=VALUE for A, B, D, DP, CC, X, Y, U, S or PC, any case; false with a message.
bool set_register(const std::string& assignment, const AddressNames* names, std::string& error);

// A byte as the debugger stores it: through the bus where a store has effects (the
// video planes are redrawn, the I/O registers act), straight into the memory that the
// map shows elsewhere, so that read-only memory (the monitor, a read-only bank) can be
// patched too.
void poke_byte(uint16_t address, uint8_t value);
