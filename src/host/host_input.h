// Host input: key, mouse and joystick events into the key matrix and the light pen.
#pragma once

#include <cstdint>

constexpr uint32_t joystick_low_threshold = 27767;   // at most: up / left
constexpr uint32_t joystick_high_threshold = 37767;  // above: down / right

void capture_joysticks();
void host_key(int scan_code, bool down);
// Whether the host keyboard holds the key down: its key-down came and its key-up not yet.
bool host_key_held(int scan_code);
// Releases in the matrix every key the host keyboard holds down. For the loss of the
// keyboard focus: those keys' releases will go to another window.
void host_release_held_keys();
// For reset_emulator: the host keyboard holds no key.
void reset_host_input();
void host_mouse_move(uint32_t x, uint32_t y);
void host_left_button(bool down);
void host_joystick_move(int joystick, uint32_t x, uint32_t y);
void host_joystick_button(int joystick, bool down);
