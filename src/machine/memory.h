// The MO5 memory map: every memory the machine has, and the bus that routes each
// processor access to one of them.
#pragma once

#include <cstdint>
#include <cstring>

#include "machine/hot_inline.h"
#include "video/frame_buffer.h"

enum class VideoWindow : uint8_t { colour_plane, pixel_plane };

// The bank seen at 0xB000-0xEFFF: the internal one, or an extra bank 4..7.
enum class CartBank : uint8_t { internal = 0, bank4 = 4, bank5 = 5, bank6 = 6, bank7 = 7 };

constexpr int video_plane_size = 8192;
constexpr int ram_size = 40960;
constexpr int io_page_size = 4096;
constexpr int rom_size = 16384;
constexpr int cart_bank_size = 16384;
constexpr int cart_bank_count = 4;

constexpr uint16_t io_base = 0xA000;
constexpr uint16_t cart_bank_register = 0xA7CB;

struct MachineMemory {
    uint8_t colour_plane[video_plane_size];
    uint8_t ram[ram_size];  // its first 8 KB is the pixel plane
    uint8_t io_page[io_page_size];
    uint8_t internal_b000_area[4096];
    uint8_t rom[rom_size];  // 0xC000-0xFFFF, the monitor in its last 4 KB
    uint8_t cart_banks[cart_bank_count * cart_bank_size];
    uint8_t system_ddra;
    uint8_t system_ddrb;
    uint8_t game_ddra;
    uint8_t game_ddrb;
    VideoWindow video_window;
    CartBank cart_bank;
};

extern MachineMemory machine;

// Where each 4 KB page reads and writes, derived from the selections above so that
// plain memory costs one indexed access. A null entry sends the access to the slow
// path (I/O page, video stores, bank-switch reads). Read-only pages write into a
// scratch page that nothing reads.
struct BusMap {
    const uint8_t* read[16];
    uint8_t* write[16];
    uint8_t* video_plane;  // the plane seen at 0x0000-0x1FFF, for the video stores
    // The pages that the next page follows in the same block of memory, so that a word
    // at any offset of them, the last included, is one access; null for the others.
    const uint8_t* read_word[16];
    uint8_t* write_word[16];
};

extern BusMap bus_map;

// A big-endian word at a plain_word_to_read address.
HOT_INLINE uint16_t load_word(const uint8_t* word)
{
    uint16_t big_endian;
    std::memcpy(&big_endian, word, 2);
    return __builtin_bswap16(big_endian);
}

// Where a word at the address (below 0x10000) is, when both its bytes are in plain
// memory one after the other; null otherwise.
HOT_INLINE const uint8_t* plain_word_to_read(uint32_t address)
{
    const uint32_t offset = address & 0xFFF;
    if (const uint8_t* page = bus_map.read_word[address >> 12]) [[likely]]
        return page + offset;
    const uint8_t* page = bus_map.read[address >> 12];
    return page && offset != 0xFFF ? page + offset : nullptr;
}

HOT_INLINE uint8_t* plain_word_to_write(uint32_t address)
{
    const uint32_t offset = address & 0xFFF;
    if (uint8_t* page = bus_map.write_word[address >> 12]) [[likely]]
        return page + offset;
    uint8_t* page = bus_map.write[address >> 12];
    return page && offset != 0xFFF ? page + offset : nullptr;
}

// Recomputes bus_map from video_window, cart_bank and the bank register's stored byte.
// Called whenever one of them changes.
void bus_remap();

void select_video_window(VideoWindow window);
void select_cart_bank(CartBank bank);

uint8_t mem_read_slow(uint16_t address);
void mem_write_slow(uint16_t address, uint8_t value);
// The two byte accesses of a word that is not within one plain page. Out of line, so
// that the handlers' fast paths keep few values alive across a call.
uint16_t mem_read_word_slow(uint16_t address);
void mem_write_word_slow(uint16_t address, uint16_t value);

// A store into video memory: into the selected plane, then its eight pixels redrawn
// (with the value just stored, rather than reading it back).
HOT_INLINE void video_store(uint16_t address, uint8_t value)
{
    bus_map.video_plane[address] = value;
    bool pixel_plane = bus_map.video_plane == machine.ram;
    uint8_t pixels = pixel_plane ? value : machine.ram[address];
    uint8_t colours = pixel_plane ? machine.colour_plane[address] : value;
    draw_video_pixels(address, pixels, colours);
}

// The byte at the address, as a signed byte; only the low 16 bits of the address count.
HOT_INLINE int8_t mem_read(uint32_t address)
{
    address &= 0xFFFF;
    const uint8_t* page = bus_map.read[address >> 12];
    if (page) [[likely]]
        return static_cast<int8_t>(page[address & 0xFFF]);
    return static_cast<int8_t>(mem_read_slow(static_cast<uint16_t>(address)));
}

// Big-endian word: high byte at the address, low byte at the next one (wrapping).
HOT_INLINE int16_t mem_read_word(uint32_t address)
{
    address &= 0xFFFF;
    if (const uint8_t* word = plain_word_to_read(address)) [[likely]]
        return static_cast<int16_t>(load_word(word));
    return static_cast<int16_t>(mem_read_word_slow(static_cast<uint16_t>(address)));
}

HOT_INLINE void mem_write(uint32_t address, uint32_t value)
{
    address &= 0xFFFF;
    uint8_t* page = bus_map.write[address >> 12];
    if (page) [[likely]] {
        page[address & 0xFFF] = static_cast<uint8_t>(value);
        return;
    }
    if (address < 0x2000) {
        video_store(static_cast<uint16_t>(address), static_cast<uint8_t>(value));
        return;
    }
    mem_write_slow(static_cast<uint16_t>(address), static_cast<uint8_t>(value));
}

// A big-endian word at a plain_word_to_write address.
HOT_INLINE void store_word(uint8_t* word, uint32_t value)
{
    uint16_t big_endian = __builtin_bswap16(static_cast<uint16_t>(value));
    std::memcpy(word, &big_endian, 2);
}

// High byte at the address first, then the low byte, each with all its effects. Within
// one plain page the two stores are one, so that a word read that follows gets its
// value forwarded from the store.
HOT_INLINE void mem_write_word(uint32_t address, uint32_t value)
{
    address &= 0xFFFF;
    if (uint8_t* word = plain_word_to_write(address)) [[likely]] {
        store_word(word, value);
        return;
    }
    mem_write_word_slow(static_cast<uint16_t>(address), static_cast<uint16_t>(value));
}

// Unsigned views for callers that want the plain byte or word.
HOT_INLINE uint8_t mem_read_u8(uint32_t address) { return static_cast<uint8_t>(mem_read(address)); }
HOT_INLINE uint16_t mem_read_u16(uint32_t address) { return static_cast<uint16_t>(mem_read_word(address)); }
