/*
 * Builds the MR5 image of the machine in memory, then hands it to the safe file writer. The parts
 * are appended in the order the loader reads them, so neither order can change alone.
 */
#include "snapshot/snapshot_writer.h"

#include <cstring>

#include "base/safe_file_write.h"
#include "machine/memory_map.h"
#include "snapshot/mr5_layout.h"

namespace {

void append(std::vector<uint8_t>& out, const uint8_t* bytes, size_t size) { out.insert(out.end(), bytes, bytes + size); }

}  // namespace

std::vector<uint8_t> snapshot_bytes()
{
    const int announced = io_stored(cart_bank_register) >> 5;
    // A stored 0xE0 announces 7 banks, but only the 4 slots are written.
    const int banks = announced < cart_bank_count ? announced : cart_bank_count;
    std::vector<uint8_t> out;
    // 0x12010 is 73744 bytes: the 64 KB image, the 8 KB colour plane, 14 register bytes and 2
    // filler bytes.
    out.reserve(0x12010 + static_cast<size_t>(banks) * cart_bank_size);
    append(out, machine.ram, ram_size);
    append(out, machine.io_page, io_page_size);
    append(out, snapshot_leftovers.b000_image, mr5_b000_image_size);
    const size_t rom_at = out.size();
    append(out, machine.rom, rom_size);
    // Only the copy loses its traps; machine.rom keeps them. The bytes for 0xF168 land 0x3168 past
    // rom_at.
    for (int i = 0; i < monitor_patch_count; ++i)
        std::memcpy(&out[rom_at + (monitor_patches[i].address - 0xC000)], snapshot_leftovers.under_traps[i], 2);
    append(out, machine.colour_plane, video_plane_size);
    for (const uint8_t* reg : mr5_register_bytes())
        out.push_back(*reg);
    if (announced > 0) {
        append(out, snapshot_leftovers.filler, mr5_filler_size);
        append(out, machine.cart_banks, static_cast<size_t>(banks) * cart_bank_size);
    }
    return out;
}

bool save_snapshot_file(const std::string& path, std::string& reason)
{
    std::vector<uint8_t> bytes = snapshot_bytes();
    return write_file_safely(path, bytes.data(), bytes.size(), reason);
}
