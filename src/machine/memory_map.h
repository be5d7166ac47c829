// The MO5 memory map: every memory the machine has, and which of them each 4 KB page
// of the address space shows under the current video window and cartridge bank.
#pragma once

#include <cstdint>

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

// Recomputes bus_map from video_window, cart_bank and the bank register's stored byte.
// Called whenever one of them changes.
void bus_remap();

void select_video_window(VideoWindow window);
void select_cart_bank(CartBank bank);

// The stored byte of an I/O register, kept in the I/O page image.
inline uint8_t& io_stored(uint16_t address) { return machine.io_page[address - io_base]; }

// Bit 4 of the bank register: reading one of the last four bytes of 0xB000-0xBFFF
// switches to bank 4..7.
inline bool bank_switch_reads_enabled() { return (io_stored(cart_bank_register) & 0x10) != 0; }

// The memory behind a 4 KB page (0..15) as the processor sees it now: the selected
// video plane, RAM, the I/O page's stored bytes, the selected bank, the monitor. No
// access runs: no register logic, no bank switch, no redraw.
uint8_t* mapped_page(int page);

inline uint8_t& mapped_byte(uint16_t address) { return mapped_page(address >> 12)[address & 0xFFF]; }
