// The built-in settings and the values derived from them.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/settings.h"
#include "base/shared_state.h"
#include "host/events.h"
#include "host/headless/headless_control.h"
#include "host/presentation.h"
#include "timing/frame_runner.h"

namespace {

// Fills the shared settings, then checks the timer periods, instruction count and window size
// derived from them against fixed numbers. The fixture copies the settings before each test and
// puts them back afterwards, and resets the headless host on both sides, so neither changed values
// nor timers reach the next test.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = settings;
        headless_reset();
    }
    void TearDown() override
    {
        headless_reset();
        settings = saved;
    }
    Settings saved{};
};

TEST_F(SettingsFixture, DefaultsReplaceWhateverWasStored)
{
    // Three different fillings, so a field that apply_default_settings did not write could not
    // match its expected value in each round.
    for (int32_t junk : {0, -1, 12345}) {
        settings = Settings{junk, junk, junk, junk, junk, junk, junk, junk, junk, junk};
        apply_default_settings();
        EXPECT_EQ(settings.speed_percent, 100);
        EXPECT_EQ(settings.refresh_per_second, 10);
        EXPECT_EQ(settings.zoom_x, 2);
        EXPECT_EQ(settings.zoom_y, 2);
        EXPECT_EQ(settings.light_pen_enabled, 1);
        EXPECT_EQ(settings.game_extension_present, 1);
        EXPECT_EQ(settings.port_a_bit7_high, 1);
        EXPECT_EQ(settings.unlimited_speed, 0);
        EXPECT_EQ(settings.smooth_picture, 0);
        EXPECT_EQ(settings.warn_missing_joystick, 1);
    }
}

// The timers are those the creation sequence starts.
TEST_F(SettingsFixture, DefaultsGiveTheMachinesTimingAndWindowSize)
{
    apply_default_settings();
    EXPECT_EQ(frame_period_ms(settings.speed_percent), 20);
    EXPECT_EQ(compute_instructions_per_sample(settings.speed_percent), 13);
    // Needs the defaults in place first, because the timers started here take their periods from
    // the settings.
    on_create();
    EXPECT_EQ(headless_frame_timer_period_ms(), 20);
    EXPECT_EQ(instructions_per_sample, 13);
    // 10 refreshes per second give 1000 / 10 = 100 ms.
    EXPECT_EQ(headless_present_timer_period_ms(), 100) << "window-timer period in ms";
    EXPECT_EQ(client_width(), 672);
    EXPECT_EQ(client_height(), 432);
}

TEST_F(SettingsFixture, ClientAreaIsThePictureScaledByEachZoom)
{
    // Unequal zooms show a swap of the axes: 5 and 3 give 336 x 5 = 1680 by 216 x 3 = 648.
    const struct {
        int32_t zoom_x, zoom_y;
        int width, height;
    } cases[] = {{1, 1, 336, 216}, {2, 2, 672, 432}, {3, 1, 1008, 216}, {1, 4, 336, 864}, {5, 3, 1680, 648}};
    apply_default_settings();
    for (const auto& c : cases) {
        settings.zoom_x = c.zoom_x;
        settings.zoom_y = c.zoom_y;
        EXPECT_EQ(client_width(), c.width) << "zoom " << c.zoom_x << " x " << c.zoom_y;
        EXPECT_EQ(client_height(), c.height) << "zoom " << c.zoom_x << " x " << c.zoom_y;
    }
}

}  // namespace
