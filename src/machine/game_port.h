// The game extension's PIA at 0xA7CC-0xA7CF, as the bus reaches it. Each register keeps
// its stored byte in the I/O page image.
#pragma once

#include <cstdint>

uint8_t game_port_a_read();
uint8_t game_port_b_read();
uint8_t game_control_a_read();
uint8_t game_control_b_read();
void game_port_a_write(uint8_t value);
void game_port_b_write(uint8_t value);
void game_control_write(uint16_t address, uint8_t value);
