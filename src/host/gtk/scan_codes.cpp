#include "host/gtk/scan_codes.h"

namespace {

struct ExtendedKey {
    unsigned evdev;
    int scan_code;
};

// Keys that the set-1 code sends behind the 0xE0 prefix.
constexpr ExtendedKey extended_keys[] = {
    {96, 0x11C},   // keypad Enter
    {97, 0x11D},   // right Ctrl
    {98, 0x135},   // keypad /
    {100, 0x138},  // right Alt
    {102, 0x147},  // Home
    {103, 0x148},  // Up
    {104, 0x149},  // Page Up
    {105, 0x14B},  // Left
    {106, 0x14D},  // Right
    {107, 0x14F},  // End
    {108, 0x150},  // Down
    {109, 0x151},  // Page Down
    {110, 0x152},  // Insert
    {111, 0x153},  // Delete
    {125, 0x15B},  // left Windows key
    {126, 0x15C},  // right Windows key
    {127, 0x15D},  // Menu
};

constexpr unsigned evdev_offset = 8;

}  // namespace

int scan_code_from_keycode(unsigned keycode)
{
    if (keycode < evdev_offset)
        return -1;
    unsigned evdev = keycode - evdev_offset;
    // Evdev numbers these keys by their set-1 make codes; 86 is the ISO key beside the
    // left Shift.
    if ((evdev >= 1 && evdev <= 83) || (evdev >= 86 && evdev <= 88))
        return static_cast<int>(evdev);
    for (const ExtendedKey& key : extended_keys)
        if (key.evdev == evdev)
            return key.scan_code;
    return -1;
}
