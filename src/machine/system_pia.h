// The system PIA at 0xA7C0-0xA7C3 and the registers 0xA7E1-0xA7E7, as the bus reaches
// them. Each keeps its stored byte in the I/O page image.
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
