// MR5 files: the 64 KB image at the machine's addresses (0xB000-0xBFFF unused), the
// colour plane, 14 register bytes (16-bit ones low byte first) and, when bits 5-7 of
// the bank register say so, two filler bytes and that many 16 KB cartridge banks.
#include "snapshot/snapshot.h"

#include <cstdint>

#include "cpu/cpu_state.h"
#include "machine/keyboard.h"
#include "machine/memory.h"
#include "machine/video_memory.h"
#include "snapshot/snapshot_file.h"
#include "video/frame_buffer.h"

namespace {

void skip(SnapshotFile& file, size_t size)
{
    uint8_t discarded[4096];
    while (size > 0 && !file.at_end) {
        size_t part = size < sizeof discarded ? size : sizeof discarded;
        read_into(file, discarded, part);
        size -= part;
    }
}

void read_registers(SnapshotFile& file)
{
    uint8_t* const order[14] = {
        &cpu.D.hi, &cpu.D.lo, &cpu.CC, &cpu.DP,
        &cpu.X.lo, &cpu.X.hi, &cpu.Y.lo, &cpu.Y.hi,
        &cpu.U.lo, &cpu.U.hi, &cpu.S.lo, &cpu.S.hi,
        &cpu.PC.lo, &cpu.PC.hi,
    };
    for (uint8_t* reg : order)
        read_into(file, reg, 1);
}

// Up to seven banks may be announced, but there are four slots: the rest stay unread.
void read_cart_banks(SnapshotFile& file)
{
    int announced = io_stored(cart_bank_register) >> 5;
    if (announced == 0)
        return;  // the internal bank stays selected, whatever bits 0-2 say
    skip(file, 2);
    int loaded = announced < cart_bank_count ? announced : cart_bank_count;
    for (int bank = 0; bank < loaded; ++bank)
        read_into(file, machine.cart_banks + bank * cart_bank_size, cart_bank_size);
    // Stores the same value back: selects the bank from bits 0-2 through the bus.
    mem_write(cart_bank_register, mem_read(cart_bank_register));
}

struct MonitorPatch {
    uint16_t address;
    uint8_t trap;
};

// Trap bytes the frame runner services, each followed by RTS.
constexpr MonitorPatch monitor_patches[] = {
    {0xF168, 0x41}, {0xF181, 0x42}, {0xF1AF, 0x45}, {0xF531, 0x51}, {0xF548, 0x52},
};

// Straight into the ROM image: the bus ignores stores to the monitor.
void patch_monitor()
{
    for (const MonitorPatch& patch : monitor_patches) {
        machine.rom[patch.address - 0xC000] = patch.trap;
        machine.rom[patch.address - 0xC000 + 1] = 0x39;
    }
}

void redraw_screen()
{
    uint8_t port_a = io_stored(0xA7C0);
    select_video_window((port_a & 1) ? VideoWindow::pixel_plane : VideoWindow::colour_plane);
    build_palette();
    for (int offset = 0; offset < displayed_video_bytes; ++offset)
        draw_video_byte(offset);
    paint_border((port_a >> 1) & 0x0F);
}

}  // namespace

SnapshotRead load_snapshot_file(const std::string& path)
{
    SnapshotFile file = open_snapshot(path);
    // A file that cannot be opened still resets what a load resets: nothing is read.
    const SnapshotRead outcome = snapshot_open(file) ? SnapshotRead::loaded : SnapshotRead::cannot_open;

    clear_key_matrix();
    rebuild_scan_code_map();
    machine.video_window = VideoWindow::colour_plane;
    select_cart_bank(CartBank::internal);
    cpu_reset();  // shows only when the file ends before the registers

    read_into(file, machine.ram, ram_size);
    read_into(file, machine.io_page, io_page_size);
    skip(file, 4096);  // 0xB000-0xBFFF
    read_into(file, machine.rom, rom_size);
    read_into(file, machine.colour_plane, video_plane_size);
    bus_remap();  // the bank register's stored byte may have changed
    read_registers(file);
    read_cart_banks(file);
    close_snapshot(file);

    patch_monitor();
    machine.system_ddra = 0x5F;
    machine.system_ddrb = 0x7F;
    machine.game_ddra = 0x00;
    machine.game_ddrb = 0x3F;
    redraw_screen();
    return outcome;
}
