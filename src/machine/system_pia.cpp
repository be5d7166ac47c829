// The system PIA at 0xA7C0-0xA7C3 (video plane, border, keyboard, one-bit sound) and
// the registers 0xA7E1-0xA7E7.
#include "machine/system_pia.h"

#include "base/settings.h"
#include "base/shared_state.h"
#include "machine/keyboard.h"
#include "machine/memory_map.h"
#include "video/frame_buffer.h"

namespace {

// Bit 2 of a control register selects the data port (1) or its direction register (0).
bool port_a_data_selected() { return (io_stored(0xA7C2) & 0x04) != 0; }
bool port_b_data_selected() { return (io_stored(0xA7C3) & 0x04) != 0; }

constexpr int timing_threshold = 2400;

}  // namespace

uint8_t system_port_a_read()
{
    if (!port_a_data_selected())
        return machine.system_ddra;
    uint8_t value = io_stored(0xA7C0) & 0x7F;
    return settings.port_a_bit7_high ? static_cast<uint8_t>(value | 0x80) : value;
}

uint8_t system_port_b_read()
{
    if (!port_b_data_selected())
        return machine.system_ddrb;
    uint8_t port_b = io_stored(0xA7C1);
    int key = ((port_b & machine.system_ddrb) >> 1) & 0x3F;
    // Bit 7 answers the key test: 0 while the key is down.
    return key_down(key) ? static_cast<uint8_t>(port_b & 0x7F) : static_cast<uint8_t>(port_b | 0x80);
}

uint8_t system_control_b_read() { return static_cast<uint8_t>(io_stored(0xA7C3) | 0x80); }

uint8_t timing_register_read()
{
    uint8_t value = io_stored(0xA7E7);
    if (instruction_count >= timing_threshold)
        return static_cast<uint8_t>(value | 0x80);
    return static_cast<uint8_t>(value & ~0x20);
}

void system_port_a_write(uint8_t value)
{
    if (!port_a_data_selected()) {
        machine.system_ddra = value;
        return;
    }
    select_video_window((value & 1) ? VideoWindow::pixel_plane : VideoWindow::colour_plane);
    if ((value ^ io_stored(0xA7C0)) & 0x1E)
        paint_border((value >> 1) & 0x0F);
    io_stored(0xA7C0) = value;
}

void system_port_b_write(uint8_t value)
{
    if (!port_b_data_selected()) {
        machine.system_ddrb = value;
        return;
    }
    set_sound_level(((value & machine.system_ddrb) & 1) ? 0x80 : 0x00);
    io_stored(0xA7C1) = value;
}

void system_control_write(uint16_t address, uint8_t value) { io_stored(address) = value; }

void plain_register_write(uint16_t address, uint8_t value)
{
    // 0xA7E3 always keeps bit 7 set.
    io_stored(address) = address == 0xA7E3 ? static_cast<uint8_t>(value | 0x80) : value;
}
