// --screenshot: the frame buffer at the end of the run, border included, as RGB PNG.
#include <gtest/gtest.h>

#include "png_reader.h"
#include "run_mo5.h"
#include "test_machine.h"

namespace {

constexpr uint32_t red = 0xFF0000;
constexpr uint32_t green = 0x00FF00;
constexpr uint32_t blue = 0x0000FF;
constexpr uint32_t orange = 0xFF7F00;

struct PixelCheck {
    int x;
    int y;
    uint32_t rgb;
};

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override
    {
        Mr5Image image = program_image({
            0x86, 0xFF,        // C000  LDA #$FF
            0xB7, 0x00, 0x28,  // C002  STA $0028      pixel plane: screen row 1, first byte
            0x86, 0x09,        // C005  LDA #$09
            0xB7, 0xA7, 0xC0,  // C007  STA $A7C0      pixel plane stays, border blue (4)
            0x20, 0xFE,        // C00A  BRA *
        });
        image.memory[0xA7C0] = 0x1B;  // pixel plane, border light magenta (13) after the load
        image.memory[0x0000] = 0xA5;  // pixels of screen row 0, columns 0-7
        image.colour_plane[0x0000] = 0x1F;  // set bits red, clear bits orange
        image.colour_plane[0x0028] = 0x24;  // set bits green, clear bits blue
        std::string png = dir.file("shot.png");
        RunResult run = run_mo5({"-n", "1", "--screenshot", png, write_snapshot(dir, image)});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        ASSERT_TRUE(read_rgb_png(png, picture));
    }

    TempDir dir;
    RgbImage picture;
};

TEST_F(Screenshot, IsTheWholeFrameBuffer)
{
    EXPECT_EQ(picture.width, 336);
    EXPECT_EQ(picture.height, 216);
}

TEST_F(Screenshot, ShowsTheScreenAndTheBorderAsTheProgramLeftThem)
{
    const PixelCheck checks[] = {
        // 0xA5 = 1010 0101 at the first screen pixel (8, 8)
        {8, 8, red}, {9, 8, orange}, {10, 8, red}, {11, 8, orange},
        {12, 8, orange}, {13, 8, red}, {14, 8, orange}, {15, 8, red},
        // the byte the program stored, one screen row down
        {8, 9, green}, {15, 9, green}, {16, 9, 0x000000},
        // the border the program painted, on all four sides
        {0, 0, blue}, {335, 0, blue}, {7, 100, blue}, {328, 100, blue}, {0, 215, blue}, {335, 215, blue},
    };
    for (const PixelCheck& check : checks)
        EXPECT_EQ(picture.pixel(check.x, check.y), check.rgb) << "at " << check.x << "," << check.y;
}

}  // namespace
