#include "machine/memory_map.h"

MachineMemory machine;
BusMap bus_map;

namespace {

// Stores into read-only pages land here and are never read back.
uint8_t discarded_writes[4096];

bool cart_window_writable() { return (io_stored(cart_bank_register) & 0x0C) == 0x0C; }

uint8_t* video_plane() { return machine.video_window == VideoWindow::pixel_plane ? machine.ram : machine.colour_plane; }

// The memory seen at 0xB000-0xEFFF for a page 11..14 under the selected bank.
uint8_t* cart_window_page(int page)
{
    if (machine.cart_bank == CartBank::internal)
        return page == 11 ? machine.internal_b000_area : machine.rom + (page - 12) * 4096;
    int bank = static_cast<int>(machine.cart_bank) - 4;
    return machine.cart_banks + bank * cart_bank_size + (page - 11) * 4096;
}

// The map is valid from program start: colour plane and internal bank selected.
const bool bus_map_ready = (bus_remap(), true);

}  // namespace

uint8_t* mapped_page(int page)
{
    switch (page) {
    case 0:
    case 1: return video_plane() + page * 4096;
    case 10: return machine.io_page;
    case 11:
    case 12:
    case 13:
    case 14: return cart_window_page(page);
    case 15: return machine.rom + 3 * 4096;  // the monitor, whatever the bank
    default: return machine.ram + page * 4096;
    }
}

void bus_remap()
{
    for (int page = 0; page < 16; ++page) {
        uint8_t* memory = mapped_page(page);
        bus_map.read[page] = memory;
        bus_map.write[page] = memory;
    }
    bus_map.video_plane = mapped_page(0);
    // The slow path: every video store is redrawn, the I/O page runs its registers, and
    // a read near the end of 0xBFFF may switch the bank.
    bus_map.write[0] = nullptr;
    bus_map.write[1] = nullptr;
    bus_map.read[10] = nullptr;
    bus_map.write[10] = nullptr;
    if (bank_switch_reads_enabled())
        bus_map.read[11] = nullptr;
    if (!cart_window_writable())
        for (int page = 11; page <= 14; ++page)
            bus_map.write[page] = discarded_writes;
    bus_map.write[15] = discarded_writes;
    // Page 15 is followed by none: its word at 0xFFFF takes its low byte from 0x0000.
    const auto followed = [](auto* const* map, int page) {
        return page < 15 && map[page] && map[page] + 4096 == map[page + 1];
    };
    for (int page = 0; page < 16; ++page) {
        bus_map.read_word[page] = followed(bus_map.read, page) ? bus_map.read[page] : nullptr;
        bus_map.write_word[page] = followed(bus_map.write, page) ? bus_map.write[page] : nullptr;
    }
}

void select_video_window(VideoWindow window)
{
    machine.video_window = window;
    bus_remap();
}

void select_cart_bank(CartBank bank)
{
    machine.cart_bank = bank;
    bus_remap();
}
