// The demo snapshot, run through mo5-run with scripted input: what it draws, how it
// answers the keyboard, the joysticks and the light pen, and what it plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "png_reader.h"
#include "run_mo5.h"
#include "wav_reader.h"

namespace {

const uint32_t palette[16] = {
    0x000000, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    0x7F7F7F, 0xFF7F7F, 0x7FFF7F, 0xFFFF7F, 0x7F7FFF, 0xFF7FFF, 0x7FFFFF, 0xFF7F00,
};
constexpr uint32_t black = 0x000000, red = 0xFF0000, yellow = 0xFFFF00, blue = 0x0000FF, cyan = 0x00FFFF,
                   grey = 0x7F7F7F, light_green = 0x7FFF7F;

// The demo draws its screen and plays its opening tune in the first seconds;
// from input_frame on, its main loop answers the input.
constexpr int input_frame = 100;
constexpr int samples_per_frame = 442;

struct DemoRun {
    RunResult run;
    RgbImage picture;
    std::vector<uint8_t> samples;
};

// Runs the demo for the frames with the input script; the screenshot and the
// samples are read back.
DemoRun run_demo(int frames, const std::string& script = "")
{
    TempDir dir;
    std::string input = dir.write("input.txt", std::vector<uint8_t>(script.begin(), script.end()));
    DemoRun demo;
    demo.run = run_mo5({"-n", std::to_string(frames), "--input", input, "--screenshot", dir.file("shot.png"), "--wav",
                        dir.file("sound.wav"), DEMO_SNAPSHOT_PATH});
    EXPECT_EQ(demo.run.exit_code, 0) << demo.run.err;
    EXPECT_TRUE(read_rgb_png(dir.file("shot.png"), demo.picture));
    WavFile wav;
    EXPECT_TRUE(parse_wav(read_text_file(dir.file("sound.wav")), wav));
    demo.samples = wav.samples;
    return demo;
}

std::string at_input_frame(const std::string& event) { return std::to_string(input_frame) + " " + event + "\n"; }

// A point of the 320 x 200 screen, inside the 8-pixel border.
uint32_t screen_pixel(const RgbImage& picture, int x, int y) { return picture.pixel(x + 8, y + 8); }

// The bottom right pixel of the text cell (row, col), or of the block of size x size
// pixels from its top left: background in every character of the font.
uint32_t cell_background(const RgbImage& picture, int row, int col, int size = 8)
{
    return screen_pixel(picture, col * 8 + size - 1, row * 8 + size - 1);
}

// The character in the cell as 64 bits, one per pixel that is not background; scale 2
// reads a character drawn twice as wide and high, from its top left cell.
uint64_t cell_glyph(const RgbImage& picture, int row, int col, int scale = 1)
{
    uint32_t background = cell_background(picture, row, col, 8 * scale);
    uint64_t glyph = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (screen_pixel(picture, col * 8 + x * scale, row * 8 + y * scale) != background)
                glyph |= uint64_t{1} << (y * 8 + x);
    return glyph;
}

// The colour of the character's pixels in the cell: the first one that is not background.
uint32_t cell_foreground(const RgbImage& picture, int row, int col)
{
    uint32_t background = cell_background(picture, row, col);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (uint32_t rgb = screen_pixel(picture, col * 8 + x, row * 8 + y); rgb != background)
                return rgb;
    return background;
}

TEST(Demo, DrawsTheTitleInItsOwnFontAndTheSixteenColours)
{
    DemoRun demo = run_demo(input_frame);
    const RgbImage& picture = demo.picture;
    ASSERT_EQ(picture.width, 336);

    // "MO5 EMULATOR DEMO" twice the size from column 3: each big letter is the
    // small one of the same font, found elsewhere on the screen.
    struct TitleLetter {
        int big_col;
        int row, col;  // the same letter in small text
    };
    const TitleLetter letters[] = {
        {3, 24, 3},    // M: "FRAMES:" at row 24
        {5, 16, 1},    // O: "JOYSTICK 1"
        {7, 10, 13},   // 5: the key 5 of the drawn keyboard
        {11, 21, 0},   // E: "EVERY KEY BEEPS"
        {15, 11, 18},  // U: the key U
        {17, 16, 27},  // L: "LIGHT PEN"
        {19, 11, 6},   // A: the key A
        {21, 11, 14},  // T: the key T
    };
    for (const TitleLetter& letter : letters) {
        SCOPED_TRACE("title column " + std::to_string(letter.big_col));
        uint64_t small_glyph = cell_glyph(picture, letter.row, letter.col);
        EXPECT_NE(small_glyph, 0u);
        EXPECT_EQ(cell_glyph(picture, 0, letter.big_col, 2), small_glyph);
    }
    // A colour per pixel row: the top of the M red, its foot cyan.
    EXPECT_EQ(screen_pixel(picture, 24, 0), red);
    EXPECT_EQ(screen_pixel(picture, 24, 12), cyan);

    // The 16 swatches from column 4, two cells wide, on two text rows framed in grey.
    for (int colour = 0; colour < 16; ++colour) {
        int x = (4 + 2 * colour) * 8 + 8;
        EXPECT_EQ(screen_pixel(picture, x, 40), palette[colour]) << "swatch " << colour;
        EXPECT_EQ(screen_pixel(picture, x, 32), grey) << "swatch " << colour;
    }
    // The help lines in grey on black.
    EXPECT_EQ(cell_foreground(picture, 21, 0), grey);
    EXPECT_EQ(cell_background(picture, 21, 0), black);
}

TEST(Demo, BorderTakesTheNextColourEverySecond)
{
    DemoRun before = run_demo(input_frame);
    DemoRun after = run_demo(input_frame + 50);
    uint32_t border_before = before.picture.pixel(0, 0);
    uint32_t border_after = after.picture.pixel(0, 0);
    const uint32_t* index_before = std::find(std::begin(palette), std::end(palette), border_before);
    ASSERT_NE(index_before, std::end(palette));
    EXPECT_EQ(border_after, palette[(index_before - palette + 1) % 16]);
    // the whole border, all four sides
    const RgbImage& picture = after.picture;
    for (auto [x, y] : {std::pair{335, 0}, {0, 215}, {335, 215}, {4, 100}, {331, 100}})
        EXPECT_EQ(picture.pixel(x, y), border_after);
    // "BORDER: n" shows the colour's number: the digit under its swatch
    int next = static_cast<int>(index_before - palette + 1) % 16;
    EXPECT_EQ(cell_glyph(picture, 7, 12), cell_glyph(picture, 6, 4 + 2 * next));
}

// Digits of the drawn keyboard's number row, text row 10: 1 at column 5, 2 at 7 ...
// 9 at 21, 0 at 23.
constexpr int digit_col(int digit) { return digit == 0 ? 23 : 3 + 2 * digit; }

struct KeyCase {
    const char* name;
    int scan_code;
    int row, col;  // the key's label on the drawn keyboard
    int number;    // MO5 key number, shown beside the heading
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class DemoKey : public ::testing::TestWithParam<KeyCase> {};

// The key under the host key lights up, its name and number show beside the
// heading; released, it turns dark again and the name stays.
TEST_P(DemoKey, LightsWhileDownAndShowsItsNameAndNumber)
{
    const KeyCase& c = GetParam();
    std::string down = "key " + std::to_string(c.scan_code) + " down";
    DemoRun held = run_demo(input_frame + 10, at_input_frame(down));
    EXPECT_EQ(cell_background(held.picture, c.row, c.col), yellow);
    EXPECT_EQ(cell_foreground(held.picture, c.row, c.col), black);
    // the name: the label's first character at column 26 of the heading row
    EXPECT_EQ(cell_glyph(held.picture, 9, 26), cell_glyph(held.picture, c.row, c.col));
    // the number: its two digits as the number row draws them
    EXPECT_EQ(cell_glyph(held.picture, 9, 32), cell_glyph(held.picture, 10, digit_col(c.number / 10)));
    EXPECT_EQ(cell_glyph(held.picture, 9, 33), cell_glyph(held.picture, 10, digit_col(c.number % 10)));

    DemoRun released = run_demo(input_frame + 10, at_input_frame(down) + std::to_string(input_frame + 5) + " key " +
                                                      std::to_string(c.scan_code) + " up\n");
    EXPECT_EQ(cell_background(released.picture, c.row, c.col), blue);
    EXPECT_EQ(cell_foreground(released.picture, c.row, c.col), palette[7]);
    EXPECT_EQ(cell_glyph(released.picture, 9, 26), cell_glyph(held.picture, c.row, c.col));
}

INSTANTIATE_TEST_SUITE_P(Keys, DemoKey,
                         ::testing::Values(KeyCase{"host_a_is_q", 0x1E, 12, 7, 43},  // by position
                                           KeyCase{"up_arrow", 0x148, 13, 35, 49},   // an extended scan code
                                           KeyCase{"left_shift", 0x2A, 13, 0, 56},   // a label of five
                                           KeyCase{"n_is_key_0", 0x31, 13, 18, 0}));

TEST(Demo, JoystickIndicatorsLightWhileActive)
{
    DemoRun idle = run_demo(input_frame + 5);
    DemoRun active = run_demo(input_frame + 5,
                              at_input_frame("joy 1 0 32767") + at_input_frame("joybutton 2 down") +
                                  at_input_frame("key 0x48 down"));  // keypad 8: joystick 2 down
    struct Indicator {
        const char* name;
        int row, col;
        uint32_t lit;  // background while active; 0 for one that stays dark here
    };
    const Indicator indicators[] = {
        {"joystick 1 left", 18, 2, light_green},  {"joystick 1 up", 17, 4, 0},         {"joystick 1 fire", 18, 4, 0},
        {"joystick 2 down", 19, 17, light_green}, {"joystick 2 fire", 18, 17, yellow}, {"joystick 2 right", 18, 19, 0},
    };
    for (const Indicator& i : indicators) {
        EXPECT_EQ(screen_pixel(idle.picture, i.col * 8 + 3, i.row * 8 + 3), grey) << i.name;  // the glyph
        EXPECT_EQ(cell_background(idle.picture, i.row, i.col), black) << i.name;
        EXPECT_EQ(cell_background(active.picture, i.row, i.col), i.lit ? i.lit : black) << i.name;
    }
}

// Where the screenshots of two runs differ, as a box of screen pixels.
struct Box {
    int left = 320, top = 200, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

Box differences(const RgbImage& a, const RgbImage& b, int left, int top, int right, int bottom)
{
    Box box;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (screen_pixel(a, x, y) != screen_pixel(b, x, y)) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

TEST(Demo, PenCursorFollowsTheMouse)
{
    constexpr int frames = input_frame + 10;
    DemoRun still = run_demo(frames);
    // Client pixels halved, less the border: (300, 200) is screen point (142, 92).
    DemoRun moved = run_demo(frames, at_input_frame("mouse 100 120") + std::to_string(input_frame + 5) +
                                         " mouse 300 200\n" + std::to_string(input_frame + 5) + " button down\n");

    // Above the pen panel, the only change is the arrow at the pen's last point:
    // nothing is left where it was first.
    Box arrow = differences(still.picture, moved.picture, 0, 0, 319, 16 * 8 - 1);
    ASSERT_FALSE(arrow.empty());
    EXPECT_EQ(arrow.left, 142);
    EXPECT_EQ(arrow.top, 92);
    EXPECT_LE(arrow.right, 142 + 7);
    EXPECT_LE(arrow.bottom, 92 + 7);

    // The pen panel: X and Y as numbers, and the button.
    Box panel = differences(still.picture, moved.picture, 0, 16 * 8, 319, 199);
    EXPECT_GE(panel.left, 30 * 8);
    EXPECT_GE(panel.top, 17 * 8);
    EXPECT_LT(panel.bottom, 20 * 8);
    // 142: the digits of the drawn keyboard's number row
    const int x_digits[] = {1, 4, 2};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cell_glyph(moved.picture, 17, 30 + i), cell_glyph(moved.picture, 10, digit_col(x_digits[i])));
    // "DOWN": its D is the key D's label
    EXPECT_EQ(cell_glyph(moved.picture, 19, 35), cell_glyph(moved.picture, 12, 11));
}

TEST(Demo, PlaysItsTuneThroughTheConverterAndBeepsOnAKey)
{
    DemoRun demo = run_demo(input_frame + 10, at_input_frame("key 0x1E down"));
    const std::vector<uint8_t>& samples = demo.samples;
    ASSERT_EQ(samples.size(), static_cast<size_t>((input_frame + 10) * samples_per_frame));
    auto count_in = [&](size_t from, size_t to, uint8_t level) {
        return std::count(samples.begin() + from, samples.begin() + to, level);
    };
    size_t input_at = static_cast<size_t>(input_frame) * samples_per_frame;

    // The tune: a square wave between 0 and the converter's 48 (sound level 192),
    // nothing from the one-bit output, then silence until the key.
    EXPECT_GT(count_in(0, input_at, 192), 1000);
    EXPECT_EQ(count_in(0, input_at, 192) + count_in(0, input_at, 0), static_cast<long>(input_at));
    EXPECT_EQ(count_in(input_at - 10 * samples_per_frame, input_at, 0), 10 * samples_per_frame);
    // Its first note, C5 at 523 Hz: about 52 periods in a tenth of a second.
    size_t first = std::find(samples.begin(), samples.end(), 192) - samples.begin();
    int rises = 0;
    for (size_t i = first + 1; i < first + 2205; ++i)
        rises += samples[i - 1] == 0 && samples[i] == 192;
    EXPECT_NEAR(rises, 52, 3);

    // The key's beep: the one-bit output at 0x80, about 30 ms of it.
    long beep = count_in(input_at, samples.size(), 0x80);
    EXPECT_GT(beep, 250);
    EXPECT_LT(beep, 450);
}

}  // namespace
