#include "machine/memory.h"

#include "machine/io_registers.h"
#include "video/frame_buffer.h"

MachineMemory machine;

namespace {

// Stores into read-only pages land here and are never read back.
uint8_t discarded_writes[4096];

uint8_t& stored(uint16_t address) { return machine.io_page[address - io_base]; }

bool cart_window_writable() { return (stored(cart_bank_register) & 0x0C) == 0x0C; }
bool bank_switch_reads_enabled() { return (stored(cart_bank_register) & 0x10) != 0; }

uint8_t* video_plane() { return machine.video_window == VideoWindow::pixel_plane ? machine.ram : machine.colour_plane; }

// The memory seen at 0xB000-0xEFFF for a page 11..14 under the selected bank.
uint8_t* cart_window_page(int page)
{
    if (machine.cart_bank == CartBank::internal)
        return page == 11 ? machine.internal_b000_area : machine.rom + (page - 12) * 4096;
    int bank = static_cast<int>(machine.cart_bank) - 4;
    return machine.cart_banks + bank * cart_bank_size + (page - 11) * 4096;
}

}  // namespace

BusMap bus_map;


namespace {
// The map is valid from program start: colour plane and internal bank selected.
const bool bus_map_ready = (bus_remap(), true);
}  // namespace

void bus_remap()
{
    uint8_t* plane = video_plane();
    bus_map.video_plane = plane;
    bus_map.read[0] = plane;
    bus_map.read[1] = plane + 4096;
    bus_map.write[0] = nullptr;  // every video store is redrawn
    bus_map.write[1] = nullptr;
    for (int page = 2; page <= 9; ++page) {
        bus_map.read[page] = machine.ram + page * 4096;
        bus_map.write[page] = machine.ram + page * 4096;
    }
    bus_map.read[10] = nullptr;
    bus_map.write[10] = nullptr;
    bool writable = cart_window_writable();
    for (int page = 11; page <= 14; ++page) {
        uint8_t* memory = cart_window_page(page);
        bus_map.read[page] = memory;
        bus_map.write[page] = writable ? memory : discarded_writes;
    }
    if (bank_switch_reads_enabled())
        bus_map.read[11] = nullptr;
    bus_map.read[15] = machine.rom + 3 * 4096;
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

namespace {

uint8_t io_read(uint16_t address)
{
    switch (address) {
    case 0xA7C0: return system_port_a_read();
    case 0xA7C1: return system_port_b_read();
    case 0xA7C3: return system_control_b_read();
    case 0xA7CC: return game_port_a_read();
    case 0xA7CD: return game_port_b_read();
    case 0xA7CE: return game_control_a_read();
    case 0xA7CF: return game_control_b_read();
    case 0xA7E7: return timing_register_read();
    default: return stored(address);
    }
}

void cart_bank_register_write(uint8_t value)
{
    uint8_t& reg = stored(cart_bank_register);
    reg = static_cast<uint8_t>((reg & 0xF0) | (value & 0x0F));
    int bank = value & 7;
    machine.cart_bank = bank >= 4 ? static_cast<CartBank>(bank) : CartBank::internal;
    bus_remap();
}

void io_write(uint16_t address, uint8_t value)
{
    switch (address) {
    case 0xA7C0: system_port_a_write(value); break;
    case 0xA7C1: system_port_b_write(value); break;
    case 0xA7C2:
    case 0xA7C3: system_control_write(address, value); break;
    case 0xA7CB: cart_bank_register_write(value); break;
    case 0xA7CC: game_port_a_write(value); break;
    case 0xA7CD: game_port_b_write(value); break;
    case 0xA7CE:
    case 0xA7CF: game_control_write(address, value); break;
    case 0xA7E1:
    case 0xA7E2:
    case 0xA7E3: plain_register_write(address, value); break;
    default: break;  // the rest of the I/O page is read-only
    }
}

}  // namespace

uint8_t mem_read_slow(uint16_t address)
{
    switch (address >> 12) {
    case 10:
        return io_read(address);
    case 11:
        // Reading one of the last four bytes of the window switches to bank 4..7 first.
        if (address >= 0xBFFC && bank_switch_reads_enabled())
            mem_write(cart_bank_register, 4 + (address - 0xBFFC));
        return cart_window_page(11)[address & 0xFFF];
    default:
        return bus_map.read[address >> 12][address & 0xFFF];
    }
}

void mem_write_slow(uint16_t address, uint8_t value)
{
    switch (address >> 12) {
    case 0:
    case 1:
        video_store(address, value);
        return;
    case 10:
        io_write(address, value);
        return;
    default:
        bus_map.write[address >> 12][address & 0xFFF] = value;
        return;
    }
}

uint16_t mem_read_word_slow(uint16_t address)
{
    uint8_t high = mem_read_u8(address);
    uint8_t low = mem_read_u8(address + 1u);
    return static_cast<uint16_t>((high << 8) | low);
}

void mem_write_word_slow(uint16_t address, uint16_t value)
{
    mem_write(address, value >> 8);
    mem_write(address + 1u, value);
}
