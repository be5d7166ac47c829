// The MO5 key state, indexed by key code, and the positional map from host scan codes.
#pragma once

#include <atomic>
#include <cstdint>

constexpr int key_matrix_size = 80;
constexpr int scan_code_count = 512;
constexpr int default_key_map_size = 68;
constexpr int32_t no_key = 0xFF;

// Entries 0-63 are the MO5 keys; 64-73 are the joysticks of the game extension.
// Written by the window thread, read by the frame thread: one byte each, whole.
extern std::atomic<uint8_t> key_matrix[key_matrix_size];
extern int32_t scan_code_map[scan_code_count];

struct DefaultKeyMap {
    int scan_codes[default_key_map_size];
    int key_codes[default_key_map_size];
};
extern const DefaultKeyMap default_key_map;

// The joystick entries of key_matrix.
enum JoystickEntry : int {
    j2_up = 64, j2_left, j2_down, j2_right,
    j1_up, j1_left, j1_down, j1_right,
    j2_fire, j1_fire,
};

void key_event(int scan_code, int pressed);
void rebuild_scan_code_map();
void clear_key_matrix();

inline bool key_down(int code) { return key_matrix[code].load(std::memory_order_relaxed) != 0; }
inline void set_key(int code, int pressed)
{
    key_matrix[code].store(static_cast<uint8_t>(pressed), std::memory_order_relaxed);
}
