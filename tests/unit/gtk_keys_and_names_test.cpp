#include <gtest/gtest.h>

#include <fstream>

#include "host/gtk/file_names.h"
#include "host/gtk/scan_codes.h"
#include "machine/keyboard.h"
#include "mr5_fixture.h"

namespace {

// GDK's hardware keycodes are evdev codes + 8: the plain keys are their set-1 make
// codes, the extended ones 0x100 + the make code behind the 0xE0 prefix.
TEST(GtkScanCodes, KeycodesGiveTheSetOneCodes)
{
    struct KeyCase {
        unsigned keycode;
        int scan_code;
        const char* key;
    };
    const KeyCase keys[] = {
        {9, 0x01, "Escape"},        {10, 0x02, "1"},           {38, 0x1E, "A (Q on AZERTY)"},
        {36, 0x1C, "Return"},       {50, 0x2A, "left Shift"},  {65, 0x39, "Space"},
        {91, 0x53, "keypad ."},     {94, 0x56, "ISO key"},     {96, 0x58, "F12"},
        {104, 0x11C, "keypad Enter"}, {105, 0x11D, "right Ctrl"}, {106, 0x135, "keypad /"},
        {108, 0x138, "right Alt"},  {110, 0x147, "Home"},      {111, 0x148, "Up"},
        {112, 0x149, "Page Up"},    {113, 0x14B, "Left"},      {114, 0x14D, "Right"},
        {115, 0x14F, "End"},        {116, 0x150, "Down"},      {117, 0x151, "Page Down"},
        {118, 0x152, "Insert"},     {119, 0x153, "Delete"},    {133, 0x15B, "left Windows"},
        {134, 0x15C, "right Windows"}, {135, 0x15D, "Menu"},
    };
    for (const KeyCase& k : keys)
        EXPECT_EQ(scan_code_from_keycode(k.keycode), k.scan_code) << k.key;
}

TEST(GtkScanCodes, KeysWithoutASetOneCodeHaveNone)
{
    // below the evdev offset, evdev 0, 84 and 85 (no PC key), 89..95, 99 (Print), 101,
    // beyond the table
    for (unsigned keycode : {0u, 7u, 8u, 92u, 93u, 97u, 103u, 107u, 109u, 120u, 136u, 255u, 300u})
        EXPECT_EQ(scan_code_from_keycode(keycode), -1) << keycode;
}

// Every host scan code that the default key map knows comes from some keycode: no MO5
// key or keypad joystick is out of reach of the desktop keyboard.
TEST(GtkScanCodes, EveryMappedKeyHasAKeycode)
{
    for (int i = 0; i < default_key_map_size; ++i) {
        int wanted = default_key_map.scan_codes[i];
        bool found = false;
        for (unsigned keycode = 0; keycode < 256 && !found; ++keycode)
            found = scan_code_from_keycode(keycode) == wanted;
        EXPECT_TRUE(found) << std::hex << wanted;
    }
}

// The dialog's default extension: only a typed name without extension that names no
// existing file gets ".mr5".
TEST(GtkFileNames, DefaultExtensionOnlyForAMissingBareName)
{
    TempDir dir;
    std::ofstream(dir.file("game")) << "x";
    std::ofstream(dir.file("other.mr5")) << "x";
    struct NameCase {
        std::string typed;
        std::string chosen;
    };
    const NameCase cases[] = {
        {dir.file("game"), dir.file("game")},                // exists as it is
        {dir.file("demo"), dir.file("demo.mr5")},            // missing, no extension
        {dir.file("demo.MR5"), dir.file("demo.MR5")},        // has one, in any case
        {dir.file("demo.bin"), dir.file("demo.bin")},
        {dir.file("other.mr5"), dir.file("other.mr5")},
        {dir.file(".hidden"), dir.file(".hidden")},          // a dot file has its dot
        {dir.path.string() + "/", dir.path.string() + "/"},  // no name at all
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(with_default_extension(c.typed, "mr5"), c.chosen) << c.typed;
    EXPECT_EQ(with_default_extension("/no.such.dir/game", "mr5"), "/no.such.dir/game.mr5");
}

}  // namespace
