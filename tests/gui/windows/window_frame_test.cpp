// mo5.exe's window around its picture area: each zoom gives the client area its size,
// x4 too, which is larger than the tests' 1024 x 768 screen; full screen is a borderless
// popup over the whole screen without the menu bar, where the accelerators still work
// and F10 opens no menu; leaving it gives the window back as it was, at the zoom chosen
// meanwhile.
#include "gui_programs.h"
#include "windows_program.h"
#include "xdotool.h"

namespace {

constexpr int evdev_f10 = 68;
constexpr int screen_width = 1024;
constexpr int screen_height = 768;
constexpr unsigned long ws_popup = 0x80000000;
constexpr unsigned long ws_caption = 0x00C00000;
constexpr unsigned long ws_ex_clientedge = 0x00000200;

class WindowFrame : public WindowsProgram {
protected:
    void SetUp() override
    {
        WindowsProgram::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(start_past_warnings({program_file_name(gui_program("animation"))}));
    }

    // Waits until the client area has that size; false with the test failed.
    bool wait_for_client_size(int width, int height)
    {
        bool sized = wait_until(
            [&] {
                ScreenRect area = picture_area_rect(false);
                return area.width == width && area.height == height;
            },
            10s, 100ms);
        EXPECT_TRUE(sized) << "the client area is " << main_view.client.width << " x " << main_view.client.height
                           << ", not " << width << " x " << height;
        return sized;
    }
};

TEST_F(WindowFrame, EachZoomGivesTheClientAreaItsSize)
{
    struct Case {
        int key;
        int zoom;
    };
    for (Case zoom : {Case{evdev_1 + 2, 3}, Case{evdev_1 + 3, 4}, Case{evdev_1, 1}}) {
        SCOPED_TRACE(testing::Message() << "x" << zoom.zoom);
        press_accelerator(zoom.key);
        ASSERT_TRUE(wait_for_client_size(336 * zoom.zoom, 216 * zoom.zoom));
        expect_fixed_size();
    }
}

TEST_F(WindowFrame, FullScreenIsABorderlessWindowOverTheScreenWithoutMenuBar)
{
    ScreenRect windowed = main_view.client;
    unsigned long style = main_view.style;
    unsigned long ex_style = main_view.ex_style;
    press_accelerator(evdev_return);
    ASSERT_TRUE(wait_for_client_size(screen_width, screen_height));
    EXPECT_EQ(main_view.client.x, 0);
    EXPECT_EQ(main_view.client.y, 0);
    EXPECT_EQ(main_view.style & (ws_popup | ws_caption), ws_popup);
    EXPECT_EQ(main_view.ex_style & ws_ex_clientedge, 0u);
    ScreenRect outer;
    ASSERT_TRUE(x_window_rect(main_window, outer));
    EXPECT_EQ(outer.width, screen_width);
    EXPECT_EQ(outer.height, screen_height);

    // No menu bar to open; the accelerators still reach their commands.
    press_key_in_main_window(evdev_f10, true);
    x_key(evdev_f10, false);
    press_accelerator(evdev_p);
    EXPECT_TRUE(wait_until([&] { return x_window_name(main_window) == expected_title + " [paused]"; }, 10s))
        << "Alt+P did not pause in full screen: " << x_window_name(main_window);
    EXPECT_EQ(visible_windows_of(program.pid), std::vector<XWindowId>{main_window}) << "a menu opened";
    press_accelerator(evdev_1 + 2);

    press_accelerator(evdev_return);
    ASSERT_TRUE(wait_for_client_size(336 * 3, 216 * 3));
    EXPECT_EQ(main_view.client.x, windowed.x);
    EXPECT_EQ(main_view.client.y, windowed.y) << "the menu bar is not back above the picture";
    EXPECT_EQ(main_view.style, style);
    EXPECT_EQ(main_view.ex_style, ex_style);
}

}  // namespace
