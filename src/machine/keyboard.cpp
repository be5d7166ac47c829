/*
 * Turns host scan codes into key states: key_event looks the code up in scan_code_map and stores
 * the state in key_matrix. The map must be built by rebuild_scan_code_map first, since its
 * zero-initialised entries would send every scan code to key 0.
 */
#include "machine/keyboard.h"

std::atomic<uint8_t> key_matrix[key_matrix_size];
int32_t scan_code_map[scan_code_count];

// Host keys by position (set-1 make codes, +0x100 for extended keys) and the MO5 key
// or joystick entry each one drives.
const DefaultKeyMap default_key_map = {
    {0x29, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x152,
     0x147, 0x135, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1B,
     0x1C, 0x153, 0x47, 0x48, 0x49, 0x4E, 0x3A, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24,
     0x25, 0x26, 0x27, 0x2B, 0x4C, 0x2A, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33,
     0x34, 0x35, 0x36, 0x148, 0x4F, 0x50, 0x51, 0x11C, 0x39, 0x14B, 0x150, 0x14D},
    {55, 47, 39, 31, 23, 15, 7, 6, 14, 22, 30, 38, 46, 9,
     17, 64, 53, 45, 37, 29, 21, 13, 5, 4, 12, 20, 28, 54,
     52, 1, 65, 66, 67, 72, 51, 43, 35, 27, 19, 11, 3, 2,
     10, 18, 26, 44, 68, 56, 48, 40, 50, 42, 34, 0, 8, 16,
     36, 24, 57, 49, 69, 70, 71, 73, 32, 41, 33, 25},
};

void key_event(int scan_code, int pressed)
{
    if (scan_code < 0 || scan_code >= scan_code_count)
        return;
    int32_t code = scan_code_map[scan_code];
    // An unmapped code holds no_key, 255, beyond the 80 entries, so this range test drops it too.
    // Scan code 0x11C gives 73, j1_fire, and passes.
    if (code >= 0 && code < key_matrix_size)
        set_key(code, pressed);
}

void rebuild_scan_code_map()
{
    for (int32_t& entry : scan_code_map)
        entry = no_key;
    for (int i = 0; i < default_key_map_size; ++i)
        scan_code_map[default_key_map.scan_codes[i]] = default_key_map.key_codes[i];
}

void clear_key_matrix()
{
    // Entries are cleared one at a time, so a concurrent reader can see some keys released before
    // others.
    for (auto& entry : key_matrix)
        entry.store(0, std::memory_order_relaxed);
}
