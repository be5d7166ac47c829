// Keys and the mouse, sent through the X server, reach the machine: the input probe
// shows each input as a band of the picture, green while active, red otherwise.
#include "gui_programs.h"
#include "program_under_test.h"
#include "xdotool.h"

namespace {

class Input : public ProgramUnderTest {
protected:
    void SetUp() override
    {
        ProgramUnderTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(start_past_warnings({program_file_name(gui_program("input_probe"))}));
        ASSERT_TRUE(focus_window(main_window));
        expect_band(band_q_key, rgb_red, "the probe runs, no key down");
    }

    void expect_band(int band, uint32_t colour, const std::string& what)
    {
        Picture seen;
        bool shown = wait_for_picture([&](const Picture& p) { return band_colour(p, band) == colour; }, seen, 10s);
        EXPECT_TRUE(shown) << what << ": band at row " << band << " is not " << std::hex << colour << ", see "
                           << keep(seen, "band-" + std::to_string(band));
    }

    // To the picture position of an MO5 screen pixel in one jump: from outside the
    // window this brings only a crossing event, no motion, and the pen must follow it.
    void move_to_screen_pixel(int x, int y)
    {
        ScreenRect picture_area = picture_rect();
        x_move_pointer(picture_area.x + (8 + x) * 2, picture_area.y + (8 + y) * 2);
    }
};

struct KeyCase {
    const char* name;
    int evdev_code;  // the host key's position
    int band;        // shows the MO5 key it maps to
    int other_band;  // shows a key that stays up
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class Keys : public Input, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, AHeldKeyIsDownInTheMatrixUntilItsRelease)
{
    const KeyCase& c = GetParam();
    press_key_in_main_window(c.evdev_code, true);
    expect_band(c.band, rgb_green, std::string(c.name) + " held");
    expect_band(c.other_band, rgb_red, std::string(c.name) + " held, the other key up");
    press_key_in_main_window(c.evdev_code, false);
    expect_band(c.band, rgb_red, std::string(c.name) + " released");
}

INSTANTIATE_TEST_SUITE_P(ByPosition, Keys,
                         ::testing::Values(KeyCase{"Q", evdev_q, band_q_key, band_a_key},
                                           KeyCase{"A", evdev_a, band_a_key, band_q_key}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(Input, LosingTheFocusReleasesAHeldKey)
{
    XWindowId other = x_create_other_window();
    ScreenRect other_rect;
    ASSERT_TRUE(wait_until([&] { return x_window_rect(other, other_rect); }, 5s));
    press_key_in_main_window(evdev_q, true);
    expect_band(band_q_key, rgb_green, "Q held");
    // The key stays down on the server; its release goes to the other window.
    ASSERT_TRUE(focus_window(other));
    expect_band(band_q_key, rgb_red, "Q held while another window has the focus");
    x_key(evdev_q, false);
}

TEST_F(Input, TheMouseIsTheLightPen)
{
    move_to_screen_pixel(100, 100);
    expect_band(band_pen_on_screen, rgb_green, "pointer on the screen");
    expect_band(band_pen_button, rgb_red, "button up");
    x_button(1, true);
    expect_band(band_pen_button, rgb_green, "button down");
    x_button(1, false);
    expect_band(band_pen_button, rgb_red, "button released");
    // A release outside the window still lets the button go.
    x_button(1, true);
    expect_band(band_pen_button, rgb_green, "button down again");
    ScreenRect picture_area = picture_rect();
    x_move_pointer(picture_area.x + picture_area.width + 40, picture_area.y + picture_area.height + 40);
    x_button(1, false);
    expect_band(band_pen_button, rgb_red, "button released outside the window");
    move_to_screen_pixel(-4, 100);
    expect_band(band_pen_on_screen, rgb_red, "pointer on the border");
}

}  // namespace
