// The game extension's PIA at 0xA7CC-0xA7CF: two joysticks, their fire buttons and
// the 6-bit sound converter.
#include "machine/game_port.h"

#include "base/settings.h"
#include "base/shared_state.h"
#include "machine/keyboard.h"
#include "machine/memory_map.h"

namespace {

bool port_a_data_selected() { return (io_stored(0xA7CE) & 0x04) != 0; }
bool port_b_data_selected() { return (io_stored(0xA7CF) & 0x04) != 0; }

// Active low: a direction shows only while its opposite is not held too.
uint8_t direction_bit(int direction, int opposite, int bit)
{
    return key_down(direction) && !key_down(opposite) ? static_cast<uint8_t>(1u << bit) : 0;
}

}  // namespace

uint8_t game_port_a_read()
{
    if (!port_a_data_selected())
        return machine.game_ddra;
    if (!settings.game_extension_present)
        return 0xFF;
    uint8_t active = static_cast<uint8_t>(
        direction_bit(j1_up, j1_down, 0) | direction_bit(j1_down, j1_up, 1) |
        direction_bit(j1_left, j1_right, 2) | direction_bit(j1_right, j1_left, 3) |
        direction_bit(j2_up, j2_down, 4) | direction_bit(j2_down, j2_up, 5) |
        direction_bit(j2_left, j2_right, 6) | direction_bit(j2_right, j2_left, 7));
    return static_cast<uint8_t>(0xFF & ~active);
}

uint8_t game_port_b_read()
{
    if (!port_b_data_selected())
        return machine.game_ddrb;
    uint8_t value = static_cast<uint8_t>(io_stored(0xA7CD) | 0xC0);
    if (settings.game_extension_present) {
        if (key_down(j1_fire))
            value &= static_cast<uint8_t>(~0x40);
        if (key_down(j2_fire))
            value &= static_cast<uint8_t>(~0x80);
    }
    return value;
}

uint8_t game_control_a_read() { return settings.game_extension_present ? 0x04 : 0x00; }

uint8_t game_control_b_read() { return io_stored(0xA7CF); }

void game_port_a_write(uint8_t value)
{
    if (!port_a_data_selected())
        machine.game_ddra = value;
    else
        io_stored(0xA7CC) = value;
}

// Every write drives the converter, whatever the control register selects; the
// direction register is never written.
void game_port_b_write(uint8_t value)
{
    set_sound_level(static_cast<uint8_t>((value & machine.game_ddrb & 0x3F) * 4));
    io_stored(0xA7CD) = value;
}

void game_control_write(uint16_t address, uint8_t value) { io_stored(address) = value; }
