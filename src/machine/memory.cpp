/*
 * Serves the bus accesses that find no direct page in bus_map, choosing a route by the top four
 * address bits. Registers and the cartridge window have effects beyond the byte itself, such as a
 * bank change that remaps the bus. Words are split into two byte accesses, each routed on its own.
 */
#include "machine/memory.h"

#include "machine/game_port.h"
#include "machine/system_pia.h"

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
    default: return io_stored(address);
    }
}

void cart_bank_register_write(uint8_t value)
{
    uint8_t& reg = io_stored(cart_bank_register);
    // The register's high four bits are kept. Bit 3 is stored but plays no part in the choice:
    // 0x0D stores 0xD and selects bank 5, while 0 to 3 select the internal one.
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
        // The page is looked up after the switch, so with switching enabled a read at 0xBFFE
        // writes 6 first and takes its byte from the new mapping.
        return mapped_page(11)[address & 0xFFF];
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
    // The high byte must be read first because a read can switch banks: at 0xBFFE, with switching
    // enabled, the high byte follows a switch to bank 6 and the low byte one to bank 7.
    uint8_t high = mem_read(address);
    uint8_t low = mem_read(address + 1u);
    return static_cast<uint16_t>((high << 8) | low);
}

void mem_write_word_slow(uint16_t address, uint16_t value)
{
    mem_write(address, value >> 8);
    // At 0xFFFF the sum is 0x10000, which mem_write masks to 0; it also keeps only the low eight
    // bits of the value.
    mem_write(address + 1u, value);
}
