// Screen memory drawn into a picture of its own: the same picture as the machine's
// frame buffer drawn from that memory, and from an earlier drawing only the rows that
// changed are drawn and reported.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "frame_buffer_picture.h"
#include "test_reset.h"
#include "video/frame_buffer.h"
#include "video/screen_memory.h"

namespace {

// The frame buffer drawn from the memory byte by byte, as the machine's stores draw it.
std::vector<uint32_t> drawn_by_the_machine(const ScreenMemory& screen)
{
    clear_frame_buffer();
    for (int offset = 0; offset < displayed_video_bytes; ++offset)
        draw_video_pixels(offset, screen.pixels[offset], screen.colours[offset]);
    paint_border(screen.border_colour);
    return frame_buffer_picture();
}

ScreenMemory random_screen(std::mt19937& random)
{
    ScreenMemory screen{};
    for (int offset = 0; offset < displayed_video_bytes; ++offset) {
        screen.pixels[offset] = static_cast<uint8_t>(random());
        screen.colours[offset] = static_cast<uint8_t>(random());
    }
    screen.border_colour = static_cast<int>(random() % 16);
    return screen;
}

class ScreenMemoryDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_for_test();
        build_palette();
    }
};

TEST_F(ScreenMemoryDrawing, AWholeDrawingIsTheMachinesPicture)
{
    std::mt19937 random(5);
    const ScreenMemory screen = random_screen(random);
    std::vector<uint32_t> picture(frame_pixels, 0x00123456);
    const PictureRows rows = draw_screen_memory(picture.data(), nullptr, screen);
    EXPECT_EQ(rows.first, 0);
    EXPECT_EQ(rows.count, frame_height);
    EXPECT_EQ(picture, drawn_by_the_machine(screen));
}

// From a picture drawn from one memory to the next: the result is the next memory's
// picture, and the rows reported run from the first that differs to the last.
TEST_F(ScreenMemoryDrawing, ADrawingFromAnEarlierOneChangesOnlyItsRows)
{
    struct Change {
        const char* name;
        std::vector<int> offsets;  // bytes of the pixel plane changed
        bool colour_plane;         // the colour plane's bytes instead
        bool border;               // and the border's colour
        PictureRows rows;
    };
    const Change changes[] = {
        {"nothing", {}, false, false, {0, 0}},
        {"first byte", {0}, false, false, {border_size, 1}},
        {"last byte", {displayed_video_bytes - 1}, false, false, {border_size + screen_height - 1, 1}},
        {"a colour byte", {40 * 50 + 7}, true, false, {border_size + 50, 1}},
        {"lines 3 and 90", {40 * 3 + 39, 40 * 90}, false, false, {border_size + 3, 88}},
        {"the border", {}, false, true, {0, frame_height}},
    };
    std::mt19937 random(9);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const ScreenMemory shown = random_screen(random);
        std::vector<uint32_t> picture(frame_pixels);
        draw_screen_memory(picture.data(), nullptr, shown);
        ScreenMemory next = shown;
        for (int offset : change.offsets)
            (change.colour_plane ? next.colours : next.pixels)[offset] ^= 0x5A;
        if (change.border)
            next.border_colour = (shown.border_colour + 1) % 16;
        const PictureRows rows = draw_screen_memory(picture.data(), &shown, next);
        EXPECT_EQ(rows.first, change.rows.first);
        EXPECT_EQ(rows.count, change.rows.count);
        EXPECT_EQ(picture, drawn_by_the_machine(next));
    }
}

}  // namespace
