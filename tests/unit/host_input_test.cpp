#include <gtest/gtest.h>

#include "host/events.h"
#include "host/host_input.h"
#include "test_reset.h"

namespace {

struct HostInputTest : ::testing::Test {
    void SetUp() override { reset_for_test(); }
};

struct Directions {
    int up, left, down, right;
};

constexpr Directions joystick_entries[2] = {{j1_up, j1_left, j1_down, j1_right},
                                            {j2_up, j2_left, j2_down, j2_right}};

// Dead zone 27768..37767 on both axes; every move rewrites all four directions.
TEST_F(HostInputTest, JoystickMovesUseBothThresholds)
{
    struct AxisCase {
        uint32_t position;
        bool low;   // up for y, left for x
        bool high;  // down for y, right for x
    };
    const AxisCase axis[] = {
        {0, true, false},         {27767, true, false},  {27768, false, false},
        {32767, false, false},    {32768, false, false}, {37767, false, false},
        {37768, false, true},     {65535, false, true},
    };
    for (int joystick : {1, 2}) {
        const Directions& d = joystick_entries[joystick - 1];
        const Directions& other = joystick_entries[2 - joystick];
        for (const AxisCase& x : axis) {
            for (const AxisCase& y : axis) {
                SCOPED_TRACE(testing::Message() << "joystick " << joystick << " at " << x.position << "," << y.position);
                clear_key_matrix();
                for (int entry : {d.up, d.left, d.down, d.right})
                    set_key(entry, 1);  // all four are rewritten
                host_joystick_move(joystick, x.position, y.position);
                EXPECT_EQ(key_down(d.left), x.low);
                EXPECT_EQ(key_down(d.right), x.high);
                EXPECT_EQ(key_down(d.up), y.low);
                EXPECT_EQ(key_down(d.down), y.high);
                for (int entry : {other.up, other.left, other.down, other.right})
                    EXPECT_FALSE(key_down(entry));
            }
        }
    }
}

// The keypad drives the same entries; the next joystick move overrules it.
TEST_F(HostInputTest, JoystickMoveOverrulesTheKeypad)
{
    host_joystick_move(1, 0, 32767);  // held left
    host_key(0x4F, true);             // keypad 1: j1_left
    host_key(0x4F, false);
    EXPECT_FALSE(key_down(j1_left));
    host_joystick_move(1, 10, 32767);
    EXPECT_TRUE(key_down(j1_left));
}

TEST_F(HostInputTest, EveryButtonIsTheOneFireButton)
{
    host_joystick_button(1, true);
    host_joystick_button(1, true);  // a second button
    EXPECT_TRUE(key_down(j1_fire));
    EXPECT_FALSE(key_down(j2_fire));
    host_joystick_button(1, false);
    EXPECT_FALSE(key_down(j1_fire));
    host_joystick_button(2, true);
    EXPECT_TRUE(key_down(j2_fire));
    host_joystick_button(3, false);
    host_joystick_move(0, 0, 0);
    EXPECT_TRUE(key_down(j2_fire));
    for (int entry = j2_up; entry <= j1_right; ++entry)
        EXPECT_FALSE(key_down(entry));
}

TEST_F(HostInputTest, KeysReachTheMatrixByScanCode)
{
    struct KeyCase {
        int scan_code;
        int key;
    };
    const KeyCase keys[] = {{0x11C, j1_fire}, {0x1C, 52}, {0x1E, 43}, {0x148, 49}, {0x39, 32}};
    for (const KeyCase& k : keys) {
        SCOPED_TRACE(k.scan_code);
        host_key(k.scan_code, true);
        EXPECT_TRUE(key_down(k.key));
        host_key(k.scan_code, true);  // auto-repeat
        EXPECT_TRUE(key_down(k.key));
        host_key(k.scan_code, false);
        EXPECT_FALSE(key_down(k.key));
    }
    host_key(0x3B, true);  // F1: no MO5 key
    for (int code = 0; code < key_matrix_size; ++code)
        EXPECT_FALSE(key_down(code)) << code;
}

// Losing the keyboard focus releases exactly the keys the host keyboard still holds:
// their key-ups will go to another window.
TEST_F(HostInputTest, FocusLossReleasesTheHeldKeys)
{
    on_key(0x1E, true);   // A, held
    on_key(0x148, true);  // Up, held
    on_key(0x39, true);   // Space, pressed and released
    on_key(0x39, false);
    host_joystick_button(1, true);  // not a key: stays
    on_focus_out();
    for (int code = 0; code < j2_fire; ++code)
        EXPECT_FALSE(key_down(code)) << code;
    EXPECT_TRUE(key_down(j1_fire));
    EXPECT_FALSE(host_key_held(0x1E));
    EXPECT_FALSE(host_key_held(0x148));

    on_key(0x4F, true);  // keypad 1: j1_left
    host_joystick_move(1, 32767, 32767);  // centres j1_left meanwhile
    host_joystick_move(1, 0, 32767);
    on_focus_out();
    EXPECT_FALSE(key_down(j1_left));  // a held key's release, as its key-up would be
}

// A key-up while Alt is held reaches the machine only for a key that went down before
// Alt: a key pressed with Alt never reached it.
TEST_F(HostInputTest, SystemKeyUpReleasesOnlyAHeldKey)
{
    on_key(0x1E, true);
    on_system_key_up(0x1E);
    EXPECT_FALSE(key_down(43));
    EXPECT_FALSE(host_key_held(0x1E));

    host_joystick_move(1, 0, 32767);  // j1_left, also keypad 1's entry
    on_system_key_up(0x4F);
    EXPECT_TRUE(key_down(j1_left));
}

// Positions outside the 672 x 432 picture are not motion inside the window. The light
// pen keeps the position in picture pixels: the window's divided by the zoom of 2.
TEST_F(HostInputTest, MousePositionInsideThePictureOnly)
{
    struct MoveCase {
        uint32_t x, y;
        uint32_t kept_x, kept_y;
    };
    const MoveCase moves[] = {
        {100, 120, 50, 60}, {0, 0, 0, 0},     {671, 431, 335, 215},
        {672, 100, 335, 215}, {100, 432, 335, 215}, {65535, 65535, 335, 215},
        {5, 6, 2, 3},
    };
    for (const MoveCase& m : moves) {
        host_mouse_move(m.x, m.y);
        EXPECT_EQ(light_pen.mouse_x.load(), m.kept_x) << m.x << "," << m.y;
        EXPECT_EQ(light_pen.mouse_y.load(), m.kept_y) << m.x << "," << m.y;
    }
}

TEST_F(HostInputTest, LeftButtonSetsAndClearsTheFlag)
{
    host_left_button(true);
    EXPECT_EQ(light_pen.left_button.load(), 1u);
    host_left_button(true);
    EXPECT_EQ(light_pen.left_button.load(), 1u);
    host_left_button(false);
    EXPECT_EQ(light_pen.left_button.load(), 0u);
}

// One joystick is enough to stay quiet.
TEST_F(HostInputTest, JoystickCaptureWarnsOnlyWhenBothFail)
{
    const bool cases[4][3] = {{true, true, false}, {true, false, false},
                              {false, true, false}, {false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << c[1]);
        SetUp();
        headless_set_joystick_available(1, c[0]);
        headless_set_joystick_available(2, c[1]);
        capture_joysticks();
        std::vector<HeadlessMessage> messages = headless_messages();
        ASSERT_EQ(messages.size(), c[2] ? 1u : 0u);
        if (c[2]) {
            EXPECT_EQ(messages[0].caption, " Tarvik - Warning");
            EXPECT_EQ(messages[0].text, "Can't initialize joystick");
            EXPECT_EQ(messages[0].kind, MessageKind::warning);
        }
    }
}

// The platform's events reach the same operations.
TEST_F(HostInputTest, PlatformEventsRouteToHostInput)
{
    on_key(0x11C, true);
    EXPECT_TRUE(key_down(j1_fire));
    on_key(0x11C, false);
    EXPECT_FALSE(key_down(j1_fire));
    on_mouse_move(40, 50);
    EXPECT_EQ(light_pen.mouse_x.load(), 20u);
    EXPECT_EQ(light_pen.mouse_y.load(), 25u);
    on_left_button(true);
    EXPECT_EQ(light_pen.left_button.load(), 1u);
    on_joystick_move(2, 65535, 0);
    EXPECT_TRUE(key_down(j2_right));
    EXPECT_TRUE(key_down(j2_up));
    on_joystick_button(2, true);
    EXPECT_TRUE(key_down(j2_fire));
}

}  // namespace
