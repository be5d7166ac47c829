// The palette and the 336 x 216 frame buffer: one video byte drawn at a time from both
// planes, the border painted around the screen area.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "machine_fixture.h"

namespace {

using machine_test::drawn_pixel_count;
using machine_test::is_border_pixel;
using machine_test::mark_frame_buffer;
using machine_test::untouched_pixel;

// Drives the drawing code directly: a test fills machine.ram and machine.colour_plane, calls one
// drawing function and compares frame_buffer.pixels with words looked up here in the palette.
// Since those expected words come from the palette itself, only the palette tests at the top pin
// actual colour values. Tables of cases feed the parameterised tests. Checks that something stayed
// undrawn rely on untouched_pixel, so a loop that draws the same offset again calls
// mark_frame_buffer() first.
uint32_t colour(int index) { return palette.colours[index]; }

class FrameBufferFixture : public MachineFixture {};

// ---------------------------------------------------------------------------------
// Palette.

struct PaletteEntry {
    int index;
    uint8_t red, green, blue;
};

// In entries 0 to 7, bits 0, 1 and 2 of the index switch on red, green and blue. Entries 8 to 14
// repeat 0 to 6 with each 0x00 component raised to 0x7F, so 9 is red turned into FF 7F 7F. Entry
// 15 breaks the pattern: orange, not a copy of 7.
const PaletteEntry palette_entries[] = {
    {0, 0x00, 0x00, 0x00},  {1, 0xFF, 0x00, 0x00},  {2, 0x00, 0xFF, 0x00},  {3, 0xFF, 0xFF, 0x00},
    {4, 0x00, 0x00, 0xFF},  {5, 0xFF, 0x00, 0xFF},  {6, 0x00, 0xFF, 0xFF},  {7, 0xFF, 0xFF, 0xFF},
    {8, 0x7F, 0x7F, 0x7F},  {9, 0xFF, 0x7F, 0x7F},  {10, 0x7F, 0xFF, 0x7F}, {11, 0xFF, 0xFF, 0x7F},
    {12, 0x7F, 0x7F, 0xFF}, {13, 0xFF, 0x7F, 0xFF}, {14, 0x7F, 0xFF, 0xFF}, {15, 0xFF, 0x7F, 0x00},
};

class FrameBufferPalette : public FrameBufferFixture, public ::testing::WithParamInterface<PaletteEntry> {};

TEST_P(FrameBufferPalette, EntryHoldsBlueGreenRedZeroFromTheLowByteUp)
{
    const PaletteEntry& e = GetParam();
    // Wipes the palette first, so the values checked below have to come from build_palette() and
    // not from the fixture's set-up.
    palette = Palette{};
    build_palette();
    uint32_t word = colour(e.index);
    EXPECT_EQ(word, (uint32_t{e.red} << 16) | (uint32_t{e.green} << 8) | e.blue);
    EXPECT_EQ(word >> 24, 0u);
    uint8_t bytes[4];
    std::memcpy(bytes, &palette.colours[e.index], 4);
    // The word test above holds on any byte order; the order of the bytes in memory follows from
    // it only on a little-endian host.
    if constexpr (std::endian::native == std::endian::little) {
        EXPECT_EQ(bytes[0], e.blue);
        EXPECT_EQ(bytes[1], e.green);
        EXPECT_EQ(bytes[2], e.red);
        EXPECT_EQ(bytes[3], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameBuffer, FrameBufferPalette, ::testing::ValuesIn(palette_entries),
                         [](const auto& info) { return "Entry" + std::to_string(info.param.index); });

TEST_F(FrameBufferFixture, BuildingThePaletteDrawsNothing)
{
    palette = Palette{};
    build_palette();
    EXPECT_EQ(drawn_pixel_count(), 0);
}

// ---------------------------------------------------------------------------------
// draw_video_byte: where the eight pixels of an offset go.

struct Position {
    int offset;
    int first_pixel;
    int column, row;
};

// Picks the edges: 39 is the last byte of row 0, 40 the first of row 1, 7999 the last one
// displayed. Offset 4096 is row 102, byte 16, so its first pixel is (102 + 8) * 336 + 8 + 16 * 8 =
// 37096.
const Position positions[] = {
    {0, 2696, 8, 8},       {1, 2704, 16, 8},     {39, 3008, 320, 8},     {40, 3032, 8, 9},
    {41, 3040, 16, 9},     {4096, 37096, 136, 110}, {7960, 69560, 8, 207}, {7999, 69872, 320, 207},
};

class FrameBufferPosition : public FrameBufferFixture, public ::testing::WithParamInterface<Position> {};

TEST_P(FrameBufferPosition, DrawsEightPixelsOfItsRowAndNothingElse)
{
    const Position& p = GetParam();
    // Checks the table against itself, so a mistyped case stops here instead of looking like a
    // drawing fault.
    ASSERT_EQ(p.first_pixel, p.row * frame_width + p.column);
    // 0xC3 is 11000011: set bits take the high nibble of the colour byte, 2, and clear bits the
    // low nibble, 4.
    machine.ram[p.offset] = 0xC3;
    machine.colour_plane[p.offset] = 0x24;  // green on blue

    draw_video_byte(p.offset);

    EXPECT_EQ(drawn_pixel_count(), 8);
    const int expected[8] = {2, 2, 4, 4, 4, 4, 2, 2};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(frame_buffer.pixels[p.first_pixel + k], colour(expected[k])) << "pixel " << k;
}

INSTANTIATE_TEST_SUITE_P(FrameBuffer, FrameBufferPosition, ::testing::ValuesIn(positions),
                         [](const auto& info) { return "Offset" + std::to_string(info.param.offset); });

TEST_F(FrameBufferFixture, FirstByteRedOnOrange)
{
    machine.ram[0] = 0x80;
    machine.colour_plane[0] = 0x1F;
    draw_video_byte(0);
    EXPECT_EQ(frame_buffer.pixels[2696], colour(1));
    for (int i = 2697; i <= 2703; ++i)
        EXPECT_EQ(frame_buffer.pixels[i], colour(15)) << "pixel " << i;
}

TEST_F(FrameBufferFixture, Bit7IsTheLeftmostPixel)
{
    machine.ram[100] = 0xA5;
    machine.colour_plane[100] = 0x70;  // white on black
    draw_video_byte(100);
    const int first = (100 / 40 + 8) * frame_width + 8 + 8 * (100 % 40);
    const int expected[8] = {7, 0, 7, 0, 0, 7, 0, 7};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(frame_buffer.pixels[first + k], colour(expected[k])) << "pixel " << k;
}

TEST_F(FrameBufferFixture, EqualNibblesDrawOneColourWhateverThePixelByte)
{
    for (int pixels : {0x00, 0xFF, 0x5A, 0x81, 0x01}) {
        machine.ram[500] = static_cast<uint8_t>(pixels);
        machine.colour_plane[500] = 0x33;
        // Without a fresh marking, the yellow pixels of the previous pass would still be counted,
        // even if this pass drew nothing.
        mark_frame_buffer();
        draw_video_byte(500);
        int yellow = 0;
        for (uint32_t p : frame_buffer.pixels)
            yellow += p == colour(3);
        EXPECT_EQ(yellow, 8) << "pixel byte " << pixels;
    }
}

TEST_F(FrameBufferFixture, BothPlanesAreReadWhicheverIsMapped)
{
    machine.ram[77] = 0x0F;
    machine.colour_plane[77] = 0x9C;
    const int first = (77 / 40 + 8) * frame_width + 8 + 8 * (77 % 40);
    for (VideoWindow window : {VideoWindow::colour_plane, VideoWindow::pixel_plane}) {
        select_video_window(window);
        // Removes the first pass's pixels; otherwise the second window could pass without drawing.
        mark_frame_buffer();
        draw_video_byte(77);
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(frame_buffer.pixels[first + k], colour(k < 4 ? 12 : 9)) << "pixel " << k;
    }
}

TEST_F(FrameBufferFixture, UndisplayedOffsetsDrawNothing)
{
    // 200 rows of 40 bytes end at offset 7999. By the row formula offset 8000 would land on frame
    // row 208, which is in the lower border.
    for (int offset = 8000; offset < 8192; ++offset) {
        machine.ram[offset] = 0xFF;
        machine.colour_plane[offset] = 0x12;
        draw_video_byte(offset);
    }
    EXPECT_EQ(drawn_pixel_count(), 0);
}

// Every screen pixel, taken back to the byte and bit it shows, against a full draw.
TEST_F(FrameBufferFixture, FullDrawCoversTheScreenAreaExactlyAndNoBorder)
{
    // The shifts keep both patterns from repeating every 256 offsets, so a byte fetched from a
    // wrong offset is likely to show.
    auto pixel_byte = [](int o) { return static_cast<uint8_t>(o * 37 + (o >> 3)); };
    auto colour_byte = [](int o) { return static_cast<uint8_t>(o * 11 + 0x5A + (o >> 7)); };
    for (int o = 0; o < 8000; ++o) {
        machine.ram[o] = pixel_byte(o);
        machine.colour_plane[o] = colour_byte(o);
    }
    for (int o = 0; o < 8000; ++o)
        draw_video_byte(o);

    int wrong = 0, border_drawn = 0;
    for (int i = 0; i < frame_pixels; ++i) {
        if (is_border_pixel(i)) {
            border_drawn += frame_buffer.pixels[i] != untouched_pixel;
            continue;
        }
        // Reverses the drawing formula; the border test above keeps row and column from going
        // negative. Pixel 3040 gives row 1, column 8, hence byte 41, bit 0x80.
        int row = i / frame_width - 8;
        int column = i % frame_width - 8;
        int o = row * 40 + column / 8;
        bool set = pixel_byte(o) & (0x80 >> (column % 8));
        uint8_t k = colour_byte(o);
        uint32_t expected = colour(set ? k >> 4 : k & 0x0F);
        // The order around && matters: wrong goes up for mismatches only, and just the first is
        // described, not up to 64,000 of them.
        if (frame_buffer.pixels[i] != expected && wrong++ == 0)
            ADD_FAILURE() << "first wrong pixel: column " << column << " row " << row;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(border_drawn, 0);
}

// ---------------------------------------------------------------------------------
// paint_border.

class FrameBufferBorder : public FrameBufferFixture, public ::testing::WithParamInterface<int> {};

TEST_P(FrameBufferBorder, PaintsExactlyTheBorderPixels)
{
    const int index = GetParam();
    paint_border(index);
    int border = 0, wrong = 0, screen_drawn = 0;
    for (int i = 0; i < frame_pixels; ++i) {
        uint32_t p = frame_buffer.pixels[i];
        if (is_border_pixel(i)) {
            ++border;
            wrong += p != colour(index);
        } else {
            screen_drawn += p != untouched_pixel;
        }
    }
    // 336 * 216 - 320 * 200 = 72576 - 64000 = 8576.
    EXPECT_EQ(border, 8576);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(screen_drawn, 0);
    EXPECT_EQ(drawn_pixel_count(), 8576);

    auto first = std::make_unique<FrameBuffer>(frame_buffer);
    paint_border(index);
    EXPECT_EQ(std::memcmp(first.get(), &frame_buffer, sizeof frame_buffer), 0) << "the second paint changed pixels";
}

INSTANTIATE_TEST_SUITE_P(FrameBuffer, FrameBufferBorder, ::testing::Range(0, 16),
                         [](const auto& info) { return "Colour" + std::to_string(info.param); });

TEST_F(FrameBufferFixture, BorderRepaintLeavesADrawnScreen)
{
    for (int o = 0; o < 8000; ++o) {
        machine.ram[o] = static_cast<uint8_t>(o);
        machine.colour_plane[o] = 0x4E;
        draw_video_byte(o);
    }
    // Taken after the last draw and before the first paint, so a difference found below comes from
    // paint_border().
    auto screen = std::make_unique<FrameBuffer>(frame_buffer);
    // Two colours in a row: the corner pixels checked below have to show the later one, so a
    // repaint must replace the earlier border.
    paint_border(5);
    paint_border(11);
    int screen_changed = 0;
    for (int i = 0; i < frame_pixels; ++i)
        if (!is_border_pixel(i))
            screen_changed += frame_buffer.pixels[i] != screen->pixels[i];
    EXPECT_EQ(screen_changed, 0);
    EXPECT_EQ(frame_buffer.pixels[0], colour(11));
    EXPECT_EQ(frame_buffer.pixels[frame_pixels - 1], colour(11));
}

TEST_F(FrameBufferFixture, ClearedFrameBufferIsBlack)
{
    clear_frame_buffer();
    for (uint32_t p : frame_buffer.pixels)
        ASSERT_EQ(p, 0u);
}

}  // namespace
