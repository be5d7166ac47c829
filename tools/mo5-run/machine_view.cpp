#include "machine_view.h"

#include "machine/memory.h"

namespace {

constexpr uint16_t cart_window_base = 0xB000;
constexpr uint16_t rom_base = 0xC000;

uint8_t cart_window_byte(uint16_t address)
{
    int bank = static_cast<int>(machine.cart_bank) - static_cast<int>(CartBank::bank4);
    return machine.cart_banks[bank * cart_bank_size + (address - cart_window_base)];
}

}  // namespace

uint8_t peek_byte(uint16_t address)
{
    if (address < video_plane_size)
        return machine.video_window == VideoWindow::pixel_plane ? machine.ram[address]
                                                                : machine.colour_plane[address];
    if (address < ram_size)
        return machine.ram[address];
    if (address < cart_window_base)
        return machine.io_page[address - io_base];
    if (address >= 0xF000)
        return machine.rom[address - rom_base];  // the monitor, whatever the bank
    if (machine.cart_bank != CartBank::internal)
        return cart_window_byte(address);
    if (address < rom_base)
        return machine.internal_b000_area[address - cart_window_base];
    return machine.rom[address - rom_base];
}
