// The keyboard matrix and the positional key map from host scan codes.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <string>

#include "machine_fixture.h"

namespace {

using machine_test::io;

// The key code that the built-in map gives a scan code, or -1.
int mapped_key(int scan_code)
{
    // Searches the built-in table itself and not scan_code_map, so the tests below have an
    // expected value that does not depend on the map under test. The first match is enough because
    // DefaultKeyMapUsesEveryScanCodeAndKeyCodeOnce checks that no scan code occurs twice.
    for (int i = 0; i < default_key_map_size; ++i)
        if (default_key_map.scan_codes[i] == scan_code)
            return default_key_map.key_codes[i];
    // Callers must test for a negative result, not for zero: key code 0 is a real key, the one N
    // (0x31) is mapped to.
    return -1;
}

// Counts entries that are not zero, whatever their value. A count of 1 next to a check of the
// expected entry shows that no other entry was touched.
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

// Pairs named by the machine's keys rather than copied from the table: the keypad's two
// inverted-T groups are the joysticks, the two Shift keys are two MO5 keys.
TEST_F(KeyboardFixture, DefaultKeyMapSendsTheKeypadToTheJoysticks)
{
    const struct {
        const char* host_key;
        int scan_code;
        int key_code;
    } pairs[] = {
        {"keypad 5", 0x4C, j1_up},     {"keypad 1", 0x4F, j1_left},  {"keypad 2", 0x50, j1_down},
        {"keypad 3", 0x51, j1_right},  {"keypad Enter", 0x11C, j1_fire},
        {"keypad /", 0x135, j2_up},    {"keypad 7", 0x47, j2_left},  {"keypad 8", 0x48, j2_down},
        {"keypad 9", 0x49, j2_right},  {"keypad +", 0x4E, j2_fire},
        {"left Shift", 0x2A, 56},      {"right Shift", 0x36, 57},    {"N", 0x31, 0},
        {"Up arrow", 0x148, 49},       {"Space", 0x39, 32},
    };
    for (const auto& p : pairs)
        EXPECT_EQ(mapped_key(p.scan_code), p.key_code) << p.host_key;
}

TEST_F(KeyboardFixture, DefaultKeyMapUsesEveryScanCodeAndKeyCodeOnce)
{
    // insert().second is false when the value is already in the set, so a duplicate fails at the
    // pair that repeats it. Key codes are split into two sets because 58-63, between the MO5 keys
    // and the joystick entries, must not occur at all.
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
    // 68 host keys are the 58 MO5 keys plus the 10 joystick entries. The sizes catch a missing
    // pair, which the duplicate checks in the loop cannot see.
    EXPECT_EQ(scan_codes.size(), 68u);
    EXPECT_EQ(mo5_keys.size(), 58u) << "the MO5 keys 0-57, each from one host key";
    EXPECT_EQ(joystick_entries.size(), 10u) << "the joystick entries 64-73";
}

TEST_F(KeyboardFixture, RebuildResetsEveryOtherEntryToNoKey)
{
    // Fills the map with a valid key code first, so an entry that the rebuild fails to reset still
    // reads 7 and not no_key.
    for (int32_t& entry : scan_code_map)
        entry = 7;
    rebuild_scan_code_map();
    for (int scan = 0; scan < scan_code_count; ++scan) {
        int key = mapped_key(scan);
        // mapped_key's -1 is translated to no_key here, so the check does not depend on the value
        // no_key has.
        ASSERT_EQ(scan_code_map[scan], key < 0 ? no_key : key) << "scan code " << scan;
    }
}

// ---------------------------------------------------------------------------------
// key_event.

// Each pair of the built-in map, by its index.
class KeyboardEveryPair : public KeyboardFixture, public ::testing::WithParamInterface<int> {};

// Relies on SetUp leaving the matrix empty, since the counts of 1 and 0 cover all entries. The
// second key-down must leave the entry at 1: an entry is a level and does not count presses, so a
// single key-up releases it after any number of repeats.
TEST_P(KeyboardEveryPair, DownSetsOnlyItsEntryAndUpClearsIt)
{
    const int scan_code = default_key_map.scan_codes[GetParam()];
    const int key_code = default_key_map.key_codes[GetParam()];
    key_event(scan_code, 1);
    EXPECT_EQ(key_matrix[key_code], 1);
    EXPECT_EQ(pressed_count(), 1);
    key_event(scan_code, 1);  // host key repeat
    EXPECT_EQ(key_matrix[key_code], 1);
    key_event(scan_code, 0);
    EXPECT_EQ(pressed_count(), 0);
}

// Range excludes its end, so the parameters are the valid table indexes. The names show the scan
// code in decimal, for example ScanCode57 for Space (0x39), and stay distinct as long as no scan
// code occurs twice in the table.
INSTANTIATE_TEST_SUITE_P(Keyboard, KeyboardEveryPair, ::testing::Range(0, default_key_map_size), [](const auto& info) {
    return "ScanCode" + std::to_string(default_key_map.scan_codes[info.param]);
});

TEST_F(KeyboardFixture, UnmappedScanCodesChangeNothing)
{
    // Sets the odd entries and leaves the even ones clear, 40 of 80. A key-up that wrongly
    // released an odd entry would drop the count to 39.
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
        // Reducing the code to nine bits instead of checking its range would press a key here:
        // 0x348 & 0x1FF is 0x148, Up arrow, and -0x1CF & 0x1FF is 0x31, N. No key-up follows, so a
        // stray press would also show in the later rounds.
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
        // The cases send no key-up, so the matrix is cleared before each one to keep the count of
        // 1 meaningful.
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
    // Sets entries directly because key_event cannot reach them all: the built-in map has no host
    // key for 58-63.
    for (auto& entry : key_matrix)
        entry = 1;
    clear_key_matrix();
    EXPECT_EQ(pressed_count(), 0);
}

// Keypad and joystick share one entry that does not record who set it. A centred stick therefore
// releases a key that is still held, until that key's next repeat sets it again.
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
    // Bit 2 of the control register makes 0xA7C1 address the port's data and not its direction
    // register.
    io(0xA7C3) = 0x04;
    // Direction bits 0-6 are outputs and bit 7 is an input, so the key number is written and the
    // answer read through the same port.
    machine.system_ddrb = 0x7F;
    mem_write(0xA7C1, 0x00);  // key 0
    // Bit 7 is active low: 1 while the selected key is up, 0 while it is down.
    EXPECT_EQ(mem_read(0xA7C1) & 0x80, 0x80);
    key_event(0x31, 1);  // N
    EXPECT_EQ(mem_read(0xA7C1) & 0x80, 0x00);
    key_event(0x31, 0);
    EXPECT_EQ(mem_read(0xA7C1) & 0x80, 0x80);
}

}  // namespace
