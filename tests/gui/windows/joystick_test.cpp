// The joystick messages of a machine without joysticks, posted to the main window as
// the system would post them for a captured joystick: MM_JOY1MOVE and MM_JOY2MOVE with
// the position in lParam, the button messages, each reaching the game extension's port.
#include "gui_programs.h"
#include "windows_program.h"

namespace {

constexpr unsigned mm_joy1move = 0x3A0;
constexpr unsigned mm_joy2move = 0x3A1;
constexpr unsigned mm_joy1buttondown = 0x3B5;
constexpr unsigned mm_joy2buttondown = 0x3B6;
constexpr unsigned mm_joy1buttonup = 0x3B7;
constexpr unsigned mm_joy2buttonup = 0x3B8;

unsigned long long position(unsigned x, unsigned y) { return (static_cast<unsigned long long>(y) << 16) | x; }

// The bands of joystick_probe.s: joystick 1 left, joystick 2 down, the two fire buttons.
constexpr int band_j1_left = 0;
constexpr int band_j2_down = 10;
constexpr int band_j1_fire = 20;
constexpr int band_j2_fire = 30;

class Joysticks : public WindowsProgram {
protected:
    void expect_bands(std::initializer_list<std::pair<int, uint32_t>> bands, const std::string& what)
    {
        Picture seen;
        bool shown = wait_for_picture(
            [&](const Picture& p) {
                for (auto [band, colour] : bands)
                    if (band_colour(p, band) != colour)
                        return false;
                return true;
            },
            seen, 10s);
        EXPECT_TRUE(shown) << what << ": see " << keep(seen, "bands");
    }

    void post(unsigned message, unsigned long long lparam = 0)
    {
        EXPECT_TRUE(post_to_main_window(message, 0, lparam)) << "cannot post message 0x" << std::hex << message;
    }
};

TEST_F(Joysticks, MovesAndButtonsReachTheGamePort)
{
    ASSERT_TRUE(start_past_warnings({program_file_name(gui_program("joystick_probe"))}));
    expect_bands({{band_j1_left, rgb_red}, {band_j2_down, rgb_red}, {band_j1_fire, rgb_red}, {band_j2_fire, rgb_red}},
                 "centred, no button");

    post(mm_joy1move, position(27767, 32767));  // the last position to the left
    post(mm_joy2move, position(32767, 37768));  // the first one down
    expect_bands({{band_j1_left, rgb_green}, {band_j2_down, rgb_green}}, "joystick 1 left, joystick 2 down");
    post(mm_joy1buttondown);
    post(mm_joy2buttondown);
    expect_bands({{band_j1_fire, rgb_green}, {band_j2_fire, rgb_green}}, "both buttons down");

    post(mm_joy1move, position(27768, 32767));  // inside the dead zone
    post(mm_joy1buttonup);
    expect_bands({{band_j1_left, rgb_red}, {band_j1_fire, rgb_red}, {band_j2_down, rgb_green}, {band_j2_fire, rgb_green}},
                 "joystick 1 back in the dead zone, its button up; joystick 2 as it was");
    post(mm_joy2buttonup);
    expect_bands({{band_j2_fire, rgb_red}}, "joystick 2's button up");
}

}  // namespace
