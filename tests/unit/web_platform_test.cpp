/*
 * Checks the web page's host logic without a browser: turning key codes into scan codes, choosing
 * the next frame's deadline and turning gamepad readings into joystick changes. The key tests
 * share one table of positions, which they hold against the desktop program's conversion and the
 * default key map. The schedule tests pass times in as plain numbers, so they need no clock and no
 * waiting. The gamepad tests keep one tracker across several calls, because what a call reports
 * depends on the calls before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/gtk/scan_codes.h"
#include "host/web/frame_schedule.h"
#include "host/web/gamepad_tracking.h"
#include "host/web/key_codes.h"
#include "machine/keyboard.h"

namespace {

// A browser's key code names a key's position as Linux's evdev code does (the UI Events
// code tables give both).
struct KeyPosition {
    const char* code;
    unsigned evdev;
};
// Two codes may share a position: OSLeft and OSRight are other names for MetaLeft and MetaRight.
// Each row needs a desktop scan code, or the first test below stops at it.
constexpr KeyPosition key_positions[] = {
    {"Escape", 1},       {"Digit1", 2},        {"Digit2", 3},         {"Digit3", 4},
    {"Digit4", 5},       {"Digit5", 6},        {"Digit6", 7},         {"Digit7", 8},
    {"Digit8", 9},       {"Digit9", 10},       {"Digit0", 11},        {"Minus", 12},
    {"Equal", 13},       {"Backspace", 14},    {"Tab", 15},           {"KeyQ", 16},
    {"KeyW", 17},        {"KeyE", 18},         {"KeyR", 19},          {"KeyT", 20},
    {"KeyY", 21},        {"KeyU", 22},         {"KeyI", 23},          {"KeyO", 24},
    {"KeyP", 25},        {"BracketLeft", 26},  {"BracketRight", 27},  {"Enter", 28},
    {"ControlLeft", 29}, {"KeyA", 30},         {"KeyS", 31},          {"KeyD", 32},
    {"KeyF", 33},        {"KeyG", 34},         {"KeyH", 35},          {"KeyJ", 36},
    {"KeyK", 37},        {"KeyL", 38},         {"Semicolon", 39},     {"Quote", 40},
    {"Backquote", 41},   {"ShiftLeft", 42},    {"Backslash", 43},     {"KeyZ", 44},
    {"KeyX", 45},        {"KeyC", 46},         {"KeyV", 47},          {"KeyB", 48},
    {"KeyN", 49},        {"KeyM", 50},         {"Comma", 51},         {"Period", 52},
    {"Slash", 53},       {"ShiftRight", 54},   {"NumpadMultiply", 55}, {"AltLeft", 56},
    {"Space", 57},       {"CapsLock", 58},     {"F1", 59},            {"F2", 60},
    {"F3", 61},          {"F4", 62},           {"F5", 63},            {"F6", 64},
    {"F7", 65},          {"F8", 66},           {"F9", 67},            {"F10", 68},
    {"NumLock", 69},     {"ScrollLock", 70},   {"Numpad7", 71},       {"Numpad8", 72},
    {"Numpad9", 73},     {"NumpadSubtract", 74}, {"Numpad4", 75},     {"Numpad5", 76},
    {"Numpad6", 77},     {"NumpadAdd", 78},    {"Numpad1", 79},       {"Numpad2", 80},
    {"Numpad3", 81},     {"Numpad0", 82},      {"NumpadDecimal", 83}, {"IntlBackslash", 86},
    {"F11", 87},         {"F12", 88},          {"NumpadEnter", 96},   {"ControlRight", 97},
    {"NumpadDivide", 98}, {"AltRight", 100},   {"Home", 102},         {"ArrowUp", 103},
    {"PageUp", 104},     {"ArrowLeft", 105},   {"ArrowRight", 106},   {"End", 107},
    {"ArrowDown", 108},  {"PageDown", 109},    {"Insert", 110},       {"Delete", 111},
    {"MetaLeft", 125},   {"MetaRight", 126},   {"OSLeft", 125},       {"OSRight", 126},
    {"ContextMenu", 127},
};

// The page gives each key the desktop program's scan code for the same position, so the
// MO5 keyboard is the same on both.
TEST(WebKeyCodes, EachCodeGivesTheDesktopScanCodeOfItsPosition)
{
    // GDK hardware keycodes on Linux are the evdev code plus 8, so KeyQ, evdev 16, is passed on as
    // 24.
    constexpr unsigned gdk_keycode_offset = 8;
    for (const KeyPosition& key : key_positions) {
        int desktop = scan_code_from_keycode(key.evdev + gdk_keycode_offset);
        // Without this check a key unknown to both conversions would pass, as -1 equals -1.
        ASSERT_NE(desktop, -1) << key.code;
        EXPECT_EQ(scan_code_from_key_code(key.code), desktop) << key.code;
    }
}

// A code must match whole and in its exact case, so "keyq", "KeyQ " with a space and "Key" give
// nothing. An empty string and a null pointer also give -1.
TEST(WebKeyCodes, KeysWithoutASetOneCodeHaveNone)
{
    for (const char* code : {"", "keyq", "KeyQ ", "Key", "PrintScreen", "Pause", "IntlRo", "Fn", "F13",
                             "AudioVolumeUp", "Unidentified"})
        EXPECT_EQ(scan_code_from_key_code(code), -1) << '"' << code << '"';
    EXPECT_EQ(scan_code_from_key_code(nullptr), -1);
}

// Every host scan code of the default key map comes from some key of the page: no MO5
// key or keypad joystick is out of its reach.
TEST(WebKeyCodes, EveryMappedKeyHasACode)
{
    // Looks only through key_positions, so a scan code newly added to the default map needs its
    // key in that table as well, even if the page already converts it.
    for (int i = 0; i < default_key_map_size; ++i) {
        int wanted = default_key_map.scan_codes[i];
        bool found = false;
        for (const KeyPosition& key : key_positions)
            found = found || scan_code_from_key_code(key.code) == wanted;
        EXPECT_TRUE(found) << std::hex << wanted;
    }
}

// Deadlines one period apart whatever the wake's lateness, and after a stall one frame
// at once, never a burst.
TEST(WebFrameSchedule, DeadlinesStayOnTheGridAndAStallCostsAtMostOneExtraFrame)
{
    struct Case {
        double deadline, now, expected;
        const char* what;
    };
    // With period 20 the next deadline is 120 as long as now is no later than 140, two periods
    // after the old deadline. Beyond that it is now itself, which drops the missed frames. The
    // last row shows that a call before the deadline still moves on by a whole period.
    const Case cases[] = {
        {100, 100, 120, "on time"},
        {100, 105, 120, "a late wake keeps the grid"},
        {100, 119.9, 120, "late by nearly a period"},
        {100, 140, 120, "late by two periods: the owed frame is due at once"},
        {100, 140.1, 140.1, "a longer stall: the schedule starts again from now"},
        {100, 5000, 5000, "a long stall"},
        {100, 99, 120, "an early end"},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(next_frame_deadline(c.deadline, c.now, 20), c.expected) << c.what;
}

// Time stands still at 400 in the loop. The first pass moves the deadline from 100 to 400, which
// is already due, and the second moves it to 420, which ends the loop.
TEST(WebFrameSchedule, AStallThenRunsExactlyOneFrameAtOnce)
{
    double period = 20;
    double deadline = 100;
    double now = 400;  // the page was busy for 300 ms
    int frames_due_now = 0;
    // The limit of 100 ends the loop with a failed count, and not a hang, if the deadline should
    // stop advancing.
    while (now >= deadline && frames_due_now < 100) {
        ++frames_due_now;
        deadline = next_frame_deadline(deadline, now, period);
    }
    EXPECT_EQ(frames_due_now, 2);  // the late one and the one owed
    EXPECT_DOUBLE_EQ(deadline, 420);
}

TEST(WebGamepads, AxesSpanTheJoystickRange)
{
    // Values outside -1 to 1 are held at the ends of the range and do not wrap round.
    EXPECT_EQ(joystick_position(-1.0), 0u);
    EXPECT_EQ(joystick_position(-7.5), 0u);
    EXPECT_EQ(joystick_position(1.0), 65535u);
    EXPECT_EQ(joystick_position(2.0), 65535u);
    EXPECT_EQ(joystick_position(0.0), joystick_centre);
    // NaN compares false with every number, so limits alone would not catch it, and converting it
    // to an integer is undefined in C++. It has to count as centred.
    EXPECT_EQ(joystick_position(std::nan("")), joystick_centre);
    // A push of 0.2 must already pass the host's limits: on an even scale -0.2 lies near 26214 and
    // 0.2 near 39321.
    EXPECT_LE(joystick_position(-0.2), 27767u);  // the host input's left / up
    EXPECT_GT(joystick_position(0.2), 37767u);   // its right / down
    EXPECT_LT(joystick_position(-0.5), joystick_position(-0.49));
}

TEST(WebGamepads, MovesBelowTheThresholdAreNotSentAndAnyButtonIsFire)
{
    JoystickTracker tracker;
    // A new tracker stands for a centred stick with fire up, so a first reading of just that
    // reports no change.
    JoystickChanges still = track_gamepad(tracker, true, 0.0, 0.0, false);
    EXPECT_FALSE(still.moved);
    EXPECT_FALSE(still.fire_changed);

    JoystickChanges nudge = track_gamepad(tracker, true, 0.0002, 0.0, false);  // 7 steps
    EXPECT_FALSE(nudge.moved);

    JoystickChanges left = track_gamepad(tracker, true, -1.0, 0.0, true);
    EXPECT_TRUE(left.moved);
    EXPECT_EQ(left.x, 0u);
    // A move reports both axes, so y carries its current value although only x has changed.
    EXPECT_EQ(left.y, joystick_centre);
    EXPECT_TRUE(left.fire_changed);
    EXPECT_TRUE(left.fire);

    // The same reading again reports nothing, since the tracker keeps what was last sent.
    JoystickChanges held = track_gamepad(tracker, true, -1.0, 0.0, true);
    EXPECT_FALSE(held.moved);
    EXPECT_FALSE(held.fire_changed);
}

// A gamepad that goes away leaves its joystick centred with the fire button up.
TEST(WebGamepads, AGamepadGoneIsCentredAndReleased)
{
    JoystickTracker tracker;
    track_gamepad(tracker, true, 1.0, -1.0, true);
    // The axes and the button are still passed as pushed, so the result shows that these readings
    // are ignored once the gamepad is absent.
    JoystickChanges gone = track_gamepad(tracker, false, 1.0, -1.0, true);
    EXPECT_TRUE(gone.moved);
    EXPECT_EQ(gone.x, joystick_centre);
    EXPECT_EQ(gone.y, joystick_centre);
    EXPECT_TRUE(gone.fire_changed);
    EXPECT_FALSE(gone.fire);
    // The same tracker is used again. The centring has been reported already, so a gamepad that
    // stays away causes no further changes.
    JoystickChanges never_there = track_gamepad(tracker, false, 0.0, 0.0, false);
    EXPECT_FALSE(never_there.moved);
    EXPECT_FALSE(never_there.fire_changed);
}

}  // namespace
