// The joystick messages of a machine without joysticks, posted to the main window as
// the system would post them for a captured joystick: MM_JOY1MOVE and MM_JOY2MOVE with
// the position in lParam, the button messages, each reaching the game extension's port.
#include "gui_programs.h"
#include "windows_program.h"
#include "xdotool.h"

namespace {

constexpr unsigned mm_joy1move = 0x3A0;
constexpr unsigned mm_joy2move = 0x3A1;
constexpr unsigned mm_joy1buttondown = 0x3B5;
constexpr unsigned mm_joy2buttondown = 0x3B6;
constexpr unsigned mm_joy1buttonup = 0x3B7;
constexpr unsigned mm_joy2buttonup = 0x3B8;

unsigned long long position(unsigned x, unsigned y) { return (static_cast<unsigned long long>(y) << 16) | x; }

// Shows the game port as bands of ten screen rows, green while active, red otherwise:
//   rows 0-9    joystick 1 left (0xA7CC bit 2 low)   rows 10-19  joystick 2 down (bit 5)
//   rows 20-29  joystick 1 fire (0xA7CD bit 6 low)   rows 30-39  joystick 2 fire (bit 7)
Mr5Image joystick_probe_image()
{
    return program_image({
        0xB6, 0xA7, 0xCC,        // C000  LDA $A7CC
        0x8E, 0x00, 0x00,        // C003  LDX #$0000      band 0
        0x85, 0x04,              // C006  BITA #$04       Z while j1 left
        0x8D, 0x20,              // C008  BSR zero_band   C02A
        0xB6, 0xA7, 0xCC,        // C00A  LDA $A7CC
        0x8E, 0x01, 0x90,        // C00D  LDX #$0190      band 1
        0x85, 0x20,              // C010  BITA #$20       j2 down
        0x8D, 0x16,              // C012  BSR zero_band
        0xB6, 0xA7, 0xCD,        // C014  LDA $A7CD
        0x8E, 0x03, 0x20,        // C017  LDX #$0320      band 2
        0x85, 0x40,              // C01A  BITA #$40       j1 fire
        0x8D, 0x0C,              // C01C  BSR zero_band
        0xB6, 0xA7, 0xCD,        // C01E  LDA $A7CD
        0x8E, 0x04, 0xB0,        // C021  LDX #$04B0      band 3
        0x85, 0x80,              // C024  BITA #$80       j2 fire
        0x8D, 0x02,              // C026  BSR zero_band
        0x20, 0xD6,              // C028  BRA $C000
        // zero_band: green when Z is set, X = band start
        0x27, 0x04,              // C02A  BEQ green       C030
        0x86, colour_byte_red,   // C02C  LDA #red
        0x20, 0x02,              // C02E  BRA band        C032
        0x86, colour_byte_green, // C030  LDA #green
        // band: 400 colour bytes of A from X
        0x1F, 0x89,              // C032  TFR A,B
        0x10, 0x8E, 0x00, 0xC8,  // C034  LDY #200
        0xED, 0x81,              // C038  STD ,X++
        0x31, 0x3F,              // C03A  LEAY -1,Y
        0x26, 0xFA,              // C03C  BNE $C038
        0x39,                    // C03E  RTS
    });
}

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
        EXPECT_TRUE(post_to_main_window(message, 0, lparam)) << "cannot post message " << std::hex << message;
    }
};

TEST_F(Joysticks, MovesAndButtonsReachTheGamePort)
{
    ASSERT_TRUE(start_past_warnings({program_file_name(keep_snapshot(joystick_probe_image(), "joysticks.mr5"))}));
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
