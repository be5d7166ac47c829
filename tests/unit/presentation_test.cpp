// The presentation's choices over the headless platform: when the frame buffer is
// copied into the window's image, when the whole picture is repainted, and what a
// paint shows.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "frame_buffer_picture.h"
#include "test_reset.h"
#include "host/presentation.h"
#include "video/frame_buffer.h"

namespace {

class Presentation : public ::testing::Test {
protected:
    // A new window, its first tick done: the image and the window both show the frame
    // buffer, all black.
    void SetUp() override
    {
        reset_for_test();
        clear_frame_buffer();
        start_presentation();
        present_frame();
        headless_expose();
        copies = headless_picture_copy_count();
        repaints = headless_repaint_request_count();
    }

    int new_copies() const { return headless_picture_copy_count() - copies; }
    int new_repaints() const { return headless_repaint_request_count() - repaints; }

    int copies = 0;
    int repaints = 0;
};

TEST_F(Presentation, ANewWindowsFirstTickCopiesAndRepaintsEvenAnUnchangedPicture)
{
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(headless_picture_copied_rows().first, 0);
    EXPECT_EQ(headless_picture_copied_rows().count, frame_height);
    // A second window of the same process: its image is new, whatever the last held.
    store_pixel(7, 0x00FFFF00);
    present_frame();
    start_presentation();
    present_frame();
    EXPECT_EQ(new_copies(), 2);
    EXPECT_EQ(new_repaints(), 2);
    EXPECT_EQ(headless_picture_image(), frame_buffer_picture());
}

// One pixel anywhere is a change: the first, the last, one inside the screen area, one
// in the border. Only the rows from the first changed to the last are copied.
TEST_F(Presentation, ATickCopiesAChangedPictureAndRepaintsAllOfIt)
{
    struct Change {
        std::vector<int> pixels;
        HeadlessRows rows;
    };
    const Change changes[] = {{{0}, {0, 1}},
                              {{frame_pixels - 1}, {frame_height - 1, 1}},
                              {{100 * frame_width + 170}, {100, 1}},
                              {{3 * frame_width + 2}, {3, 1}},
                              {{40 * frame_width + frame_width - 1, 41 * frame_width, 90 * frame_width + 8}, {40, 51}}};
    uint32_t colour = 0x00FF7F00;
    for (const Change& change : changes) {
        SCOPED_TRACE("first pixel " + std::to_string(change.pixels[0]));
        for (int index : change.pixels)
            store_pixel(index, colour++);
        int copies_before = headless_picture_copy_count();
        int repaints_before = headless_repaint_request_count();
        present_frame();
        EXPECT_EQ(headless_picture_copy_count(), copies_before + 1);
        EXPECT_EQ(headless_picture_copied_rows().first, change.rows.first);
        EXPECT_EQ(headless_picture_copied_rows().count, change.rows.count);
        EXPECT_EQ(headless_repaint_request_count(), repaints_before + 1);
        EXPECT_EQ(headless_picture_image(), frame_buffer_picture());
        headless_expose();
        EXPECT_EQ(headless_window_picture(), frame_buffer_picture());
    }
}

TEST_F(Presentation, AStillPictureCostsNoCopyAndNoRepaint)
{
    store_pixel(500, 0x00FF7F7F);
    present_frame();
    for (int tick = 0; tick < 5; ++tick)
        present_frame();
    EXPECT_EQ(new_copies(), 1);
    EXPECT_EQ(new_repaints(), 1);
}

// A window that closes over part of the picture asks for that part between two ticks:
// it gets the image as the last tick left it, and the next tick still repaints all of
// the new picture, the part just painted included.
TEST_F(Presentation, APaintBetweenAChangeAndTheTickShowsTheImageAndTheTickStillRepaints)
{
    store_pixel(1000, 0x00FF0000);
    present_frame();
    const std::vector<uint32_t> first = frame_buffer_picture();
    store_pixel(1000, 0x0000FF00);
    store_pixel(frame_pixels - 1, 0x000000FF);

    headless_expose();
    EXPECT_EQ(headless_window_picture(), first);
    EXPECT_EQ(headless_picture_image(), first);
    EXPECT_EQ(new_copies(), 1) << "a paint copied the frame buffer";

    present_frame();
    EXPECT_EQ(new_copies(), 2);
    EXPECT_EQ(new_repaints(), 2);
    headless_expose();
    EXPECT_EQ(headless_window_picture(), frame_buffer_picture());
}

TEST_F(Presentation, PaintsEachPixelAsABlockOfTheZoom)
{
    settings.zoom_x = 3;
    settings.zoom_y = 1;
    headless_expose();
    EXPECT_EQ(headless_paint_zoom_x(), 3);
    EXPECT_EQ(headless_paint_zoom_y(), 1);
}

// The frame thread draws while the window thread ticks: every word is taken whole (the
// ThreadSanitizer build runs this), and once the drawing stops one tick shows it all.
TEST_F(Presentation, TicksWhileTheFrameThreadDrawsThenShowTheLastPicture)
{
    std::atomic<bool> drawing{true};
    std::thread frame_thread([&] {
        for (uint32_t round = 1; drawing.load(std::memory_order_relaxed) || round < 4; ++round)
            for (int i = 0; i < frame_pixels; i += 97)
                store_pixel(i, round * 0x010203u);
    });
    for (int tick = 0; tick < 20; ++tick)
        present_frame();
    drawing.store(false, std::memory_order_relaxed);
    frame_thread.join();
    present_frame();
    headless_expose();
    EXPECT_EQ(headless_window_picture(), frame_buffer_picture());
}

}  // namespace
