// The I/O registers behind the bus: the system PIA with 0xA7E1-0xA7E7, and the
// game-extension PIA. Each keeps its stored byte in the I/O page image.
#pragma once

#include <cstdint>

uint8_t system_port_a_read();
uint8_t system_port_b_read();
uint8_t system_control_b_read();
uint8_t timing_register_read();
void system_port_a_write(uint8_t value);
void system_port_b_write(uint8_t value);
void system_control_write(uint16_t address, uint8_t value);
void plain_register_write(uint16_t address, uint8_t value);

uint8_t game_port_a_read();
uint8_t game_port_b_read();
uint8_t game_control_a_read();
uint8_t game_control_b_read();
void game_port_a_write(uint8_t value);
void game_port_b_write(uint8_t value);
void game_control_write(uint16_t address, uint8_t value);
