// The keyboard matrix and the positional key map from host scan codes.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <string>

#include "machine_fixture.h"

namespace {

using machine_test::io;

struct KeyPair {
    int scan_code;
    int key_code;
    const char* host_key;
};

// The built-in map in its stored order (host keys named as on a US-layout keyboard).
const KeyPair expected_map[default_key_map_size] = {
    {0x29, 55, "grave"},     {0x02, 47, "1"},          {0x03, 39, "2"},           {0x04, 31, "3"},
    {0x05, 23, "4"},         {0x06, 15, "5"},          {0x07, 7, "6"},            {0x08, 6, "7"},
    {0x09, 14, "8"},         {0x0A, 22, "9"},          {0x0B, 30, "0"},           {0x0C, 38, "minus"},
    {0x0D, 46, "equals"},    {0x152, 9, "Insert"},     {0x147, 17, "Home"},       {0x135, 64, "keypad /"},
    {0x0F, 53, "Tab"},       {0x10, 45, "Q"},          {0x11, 37, "W"},           {0x12, 29, "E"},
    {0x13, 21, "R"},         {0x14, 13, "T"},          {0x15, 5, "Y"},            {0x16, 4, "U"},
    {0x17, 12, "I"},         {0x18, 20, "O"},          {0x19, 28, "P"},           {0x1B, 54, "]"},
    {0x1C, 52, "Enter"},     {0x153, 1, "Delete"},     {0x47, 65, "keypad 7"},    {0x48, 66, "keypad 8"},
    {0x49, 67, "keypad 9"},  {0x4E, 72, "keypad +"},   {0x3A, 51, "Caps Lock"},   {0x1E, 43, "A"},
    {0x1F, 35, "S"},         {0x20, 27, "D"},          {0x21, 19, "F"},           {0x22, 11, "G"},
    {0x23, 3, "H"},          {0x24, 2, "J"},           {0x25, 10, "K"},           {0x26, 18, "L"},
    {0x27, 26, ";"},         {0x2B, 44, "backslash"},  {0x4C, 68, "keypad 5"},    {0x2A, 56, "left Shift"},
    {0x2C, 48, "Z"},         {0x2D, 40, "X"},          {0x2E, 50, "C"},           {0x2F, 42, "V"},
    {0x30, 34, "B"},         {0x31, 0, "N"},           {0x32, 8, "M"},            {0x33, 16, ","},
    {0x34, 36, "."},         {0x35, 24, "/"},          {0x36, 57, "right Shift"}, {0x148, 49, "Up"},
    {0x4F, 69, "keypad 1"},  {0x50, 70, "keypad 2"},   {0x51, 71, "keypad 3"},    {0x11C, 73, "keypad Enter"},
    {0x39, 32, "Space"},     {0x14B, 41, "Left"},      {0x150, 33, "Down"},       {0x14D, 25, "Right"},
};

int mapped_key(int scan_code)
{
    for (const KeyPair& p : expected_map)
        if (p.scan_code == scan_code)
            return p.key_code;
    return -1;
}

int pressed_count()
{
    int n = 0;
    for (const auto& entry : key_matrix)
        n += entry != 0;
    return n;
}

class KeyboardFixture : public MachineFixture {};

// ---------------------------------------------------------------------------------
// The built-in map.

TEST_F(KeyboardFixture, DefaultKeyMapHoldsThe68PairsInOrder)
{
    for (int i = 0; i < default_key_map_size; ++i) {
        EXPECT_EQ(default_key_map.scan_codes[i], expected_map[i].scan_code) << "pair " << i << " " << expected_map[i].host_key;
        EXPECT_EQ(default_key_map.key_codes[i], expected_map[i].key_code) << "pair " << i << " " << expected_map[i].host_key;
    }
}

TEST_F(KeyboardFixture, DefaultKeyMapUsesEveryScanCodeAndKeyCodeOnce)
{
    std::set<int> scan_codes, mo5_keys, joystick_entries;
    for (int i = 0; i < default_key_map_size; ++i) {
        int scan = default_key_map.scan_codes[i];
        int key = default_key_map.key_codes[i];
        EXPECT_TRUE(scan >= 0x01 && scan <= 0x1FF) << "scan code " << scan;
        EXPECT_TRUE(scan_codes.insert(scan).second) << "scan code " << scan << " twice";
        if (key >= 0 && key <= 57) {
            EXPECT_TRUE(mo5_keys.insert(key).second) << "key code " << key << " twice";
        } else if (key >= j2_up && key <= j1_fire) {
            EXPECT_TRUE(joystick_entries.insert(key).second) << "key code " << key << " twice";
        } else {
            ADD_FAILURE() << "key code " << key << " outside 0-57 and 64-73";
        }
    }
    EXPECT_EQ(scan_codes.size(), 68u);
    EXPECT_EQ(mo5_keys.size(), 58u) << "the MO5 keys 0-57, each from one host key";
    EXPECT_EQ(joystick_entries.size(), 10u) << "the joystick entries 64-73";
}

TEST_F(KeyboardFixture, RebuildResetsEveryOtherEntryToNoKey)
{
    for (int32_t& entry : scan_code_map)
        entry = 7;
    rebuild_scan_code_map();
    for (int scan = 0; scan < scan_code_count; ++scan) {
        int key = mapped_key(scan);
        ASSERT_EQ(scan_code_map[scan], key < 0 ? no_key : key) << "scan code " << scan;
    }
}

// ---------------------------------------------------------------------------------
// key_event.

class KeyboardEveryPair : public KeyboardFixture, public ::testing::WithParamInterface<KeyPair> {};

TEST_P(KeyboardEveryPair, DownSetsOnlyItsEntryAndUpClearsIt)
{
    const KeyPair& p = GetParam();
    key_event(p.scan_code, 1);
    EXPECT_EQ(key_matrix[p.key_code], 1);
    EXPECT_EQ(pressed_count(), 1);
    key_event(p.scan_code, 1);  // host key repeat
    EXPECT_EQ(key_matrix[p.key_code], 1);
    key_event(p.scan_code, 0);
    EXPECT_EQ(pressed_count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, KeyboardEveryPair, ::testing::ValuesIn(expected_map), [](const auto& info) {
    return "ScanCode" + std::to_string(info.param.scan_code);
});

TEST_F(KeyboardFixture, UnmappedScanCodesChangeNothing)
{
    for (int k = 0; k < key_matrix_size; ++k)
        key_matrix[k] = k & 1;
    int before = pressed_count();
    for (int scan = 0; scan < scan_code_count; ++scan) {
        if (mapped_key(scan) >= 0)
            continue;
        key_event(scan, 1);
        key_event(scan, 0);
        ASSERT_EQ(pressed_count(), before) << "scan code " << scan;
    }
    for (int k = 0; k < key_matrix_size; ++k)
        EXPECT_EQ(key_matrix[k], k & 1) << "entry " << k;
}

TEST_F(KeyboardFixture, ScanCodesOutsideTheMapAreIgnored)
{
    // Codes below 0 and above 511 are never used as an index into the map.
    // Among them codes whose low nine bits name mapped keys (N, Space, Up arrow).
    for (int scan : {-1, -2, -256, 512, 513, 0x1000, 0x10000, INT_MAX, INT_MIN, 0x231, 0x10039, -0x1CF, 0x348, -0x100}) {
        key_event(scan, 1);
        EXPECT_EQ(pressed_count(), 0) << "scan code " << scan;
    }
}

TEST_F(KeyboardFixture, NamedKeys)
{
    const struct {
        const char* name;
        int scan_code;
        int entry;  // -1: no entry changes
    } cases[] = {
        {"N", 0x31, 0},
        {"Up arrow, extended", 0x148, 49},
        {"keypad 8, the same make code without the extended flag", 0x48, j2_down},
        {"Escape", 0x01, -1},
        {"Backspace", 0x0E, -1},
        {"left Ctrl", 0x1D, -1},
        {"F1", 0x3B, -1},
        {"[", 0x1A, -1},
        {"'", 0x28, -1},
        {"extended Escape position", 0x101, -1},
        {"Space", 0x39, 32},
        {"keypad Enter", 0x11C, j1_fire},
        {"Enter", 0x1C, 52},
    };
    for (const auto& c : cases) {
        clear_key_matrix();
        key_event(c.scan_code, 1);
        if (c.entry < 0) {
            EXPECT_EQ(pressed_count(), 0) << c.name;
        } else {
            EXPECT_EQ(key_matrix[c.entry], 1) << c.name;
            EXPECT_EQ(pressed_count(), 1) << c.name;
        }
    }
}

TEST_F(KeyboardFixture, BothShiftKeysAreSeparateKeys)
{
    key_event(0x2A, 1);
    key_event(0x36, 1);
    EXPECT_EQ(key_matrix[56], 1);
    EXPECT_EQ(key_matrix[57], 1);
    key_event(0x36, 0);
    EXPECT_EQ(key_matrix[56], 1);
    EXPECT_EQ(key_matrix[57], 0);
    key_event(0x2A, 0);
    EXPECT_EQ(pressed_count(), 0);
}

TEST_F(KeyboardFixture, SpaceDownThenUpLeavesItsEntryReleased)
{
    key_event(0x39, 1);
    key_event(0x39, 0);
    EXPECT_EQ(key_matrix[32], 0);
}

TEST_F(KeyboardFixture, ClearReleasesAllEightyEntries)
{
    for (auto& entry : key_matrix)
        entry = 1;
    clear_key_matrix();
    EXPECT_EQ(pressed_count(), 0);
}

TEST_F(KeyboardFixture, JoystickEntryIsLastWriterWins)
{
    key_event(0x4C, 1);          // keypad 5: j1_up
    key_matrix[j1_up] = 0;       // a joystick message with the stick centred
    EXPECT_EQ(key_matrix[j1_up], 0);
    key_event(0x4C, 1);          // the next key repeat
    EXPECT_EQ(key_matrix[j1_up], 1);
}

// ---------------------------------------------------------------------------------
// A key event read back by the machine through the system PIA key test.

TEST_F(KeyboardFixture, KeyDownIsSeenByThePortBKeyTest)
{
    io(0xA7C3) = 0x04;
    machine.system_ddrb = 0x7F;
    mem_write(0xA7C1, 0x00);  // key 0
    EXPECT_EQ(mem_read_u8(0xA7C1) & 0x80, 0x80);
    key_event(0x31, 1);  // N
    EXPECT_EQ(mem_read_u8(0xA7C1) & 0x80, 0x00);
    key_event(0x31, 0);
    EXPECT_EQ(mem_read_u8(0xA7C1) & 0x80, 0x80);
}

}  // namespace
