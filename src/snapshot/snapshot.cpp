// MR5 files: the 64 KB image at the machine's addresses (0xB000-0xBFFF kept aside), the
// colour plane, 14 register bytes (16-bit ones low byte first) and, when bits 5-7 of
// the bank register say so, two filler bytes and that many 16 KB cartridge banks.
#include "snapshot/snapshot.h"

#include <cstdint>
#include <cstring>

#include "cpu/cpu_state.h"
#include "machine/memory.h"
#include "machine/video_memory.h"
#include "snapshot/machine_reset.h"
#include "snapshot/mr5_layout.h"
#include "snapshot/snapshot_file.h"
#include "video/frame_buffer.h"

SnapshotLeftovers snapshot_leftovers;

namespace {

void read_registers(SnapshotFile& file)
{
    for (uint8_t* reg : mr5_register_bytes())
        read_into(file, reg, 1);
}

// Up to seven banks may be announced, but there are four slots: the rest stay unread.
void read_cart_banks(SnapshotFile& file)
{
    int announced = io_stored(cart_bank_register) >> 5;
    if (announced == 0)
        return;  // the internal bank stays selected, whatever bits 0-2 say
    read_into(file, snapshot_leftovers.filler, mr5_filler_size);
    int loaded = announced < cart_bank_count ? announced : cart_bank_count;
    for (int bank = 0; bank < loaded; ++bank)
        read_into(file, machine.cart_banks + bank * cart_bank_size, cart_bank_size);
    // Stores the same value back: selects the bank from bits 0-2 through the bus.
    mem_write(cart_bank_register, mem_read(cart_bank_register));
}

uint8_t* rom_at(uint16_t address) { return machine.rom + (address - 0xC000); }

// The monitor's own bytes back under the traps of the last load, so that a file too
// short to reach them leaves the ROM it found, and not its traps, to be kept.
void unpatch_monitor()
{
    for (int i = 0; i < monitor_patch_count; ++i)
        std::memcpy(rom_at(monitor_patches[i].address), snapshot_leftovers.under_traps[i], 2);
}

// Straight into the ROM image: the bus ignores stores to the monitor.
void patch_monitor()
{
    for (int i = 0; i < monitor_patch_count; ++i) {
        uint8_t* at = rom_at(monitor_patches[i].address);
        std::memcpy(snapshot_leftovers.under_traps[i], at, 2);
        at[0] = monitor_patches[i].trap;
        at[1] = 0x39;
    }
}

void redraw_screen()
{
    uint8_t port_a = io_stored(0xA7C0);
    select_video_window((port_a & 1) ? VideoWindow::pixel_plane : VideoWindow::colour_plane);
    build_palette();
    draw_whole_screen();
}

}  // namespace

SnapshotRead load_snapshot_file(const std::string& path)
{
    SnapshotFile file = open_snapshot(path);
    // A file that cannot be opened still resets what a load resets: nothing is read.
    const SnapshotRead outcome = snapshot_file_opened(file) ? SnapshotRead::loaded : SnapshotRead::cannot_open;

    // The processor's reset shows only when the file ends before the registers.
    reset_machine(MachineReset::before_load);

    read_into(file, machine.ram, ram_size);
    read_into(file, machine.io_page, io_page_size);
    read_into(file, snapshot_leftovers.b000_image, mr5_b000_image_size);
    unpatch_monitor();
    read_into(file, machine.rom, rom_size);
    read_into(file, machine.colour_plane, video_plane_size);
    bus_remap();  // the bank register's stored byte may have changed
    read_registers(file);
    read_cart_banks(file);
    close_snapshot(file);

    patch_monitor();
    redraw_screen();
    return outcome;
}
