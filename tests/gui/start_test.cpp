// Start-up on a machine with neither a sound device nor a joystick: the main window
// with its title, its one menu command and a black picture, after the two warnings.
#include "desktop_program.h"
#include "xdotool.h"

namespace {

class StartUp : public DesktopProgram {};

TEST_F(StartUp, ShowsTheWarningsThenTheTitledWindowWithABlackPicture)
{
    start_program();
    ASSERT_TRUE(wait_for_main_window());
    EXPECT_EQ(expected_title.rfind(" Tarvik Pelvan Edition 2.1 - ", 0), 0u) << expected_title;
    EXPECT_EQ(x_window_name(main_window), expected_title);

    // Opening the audio device comes before capturing the joysticks.
    Dialog audio;
    ASSERT_TRUE(wait_for_dialog(audio));
    expect_message_box(audio, warning_caption, audio_open_failed);
    ASSERT_TRUE(dismiss_with_key(audio, evdev_return));

    Dialog joystick;
    ASSERT_TRUE(wait_for_dialog(joystick));
    expect_message_box(joystick, warning_caption, joystick_failed);
    const AccessibleWidget* ok = joystick.accessible.find("push button", "OK");
    ASSERT_NE(ok, nullptr);
    x_click_centre(ok->extents);
    ASSERT_TRUE(wait_until_gone(joystick));

    // The picture area fills the window's width under the menu bar.
    ASSERT_TRUE(x_window_rect(main_window, main_rect));
    EXPECT_EQ(main_rect.width, picture_width);
    EXPECT_GT(main_rect.height, picture_height);
    int fixed_width = 0, fixed_height = 0;
    EXPECT_TRUE(x_fixed_size(main_window, fixed_width, fixed_height)) << "the window can be resized";
    EXPECT_EQ(fixed_width, main_rect.width);
    EXPECT_EQ(fixed_height, main_rect.height);
    Picture seen;
    EXPECT_TRUE(wait_for_picture(
        [](const Picture& p) { return all_pixels(p, 0, 0, picture_width, picture_height, 0x000000); }, seen))
        << "the picture is not all black: " << keep(seen, "picture");
    Picture menu_bar = x_capture({main_rect.x, main_rect.y, main_rect.width, main_rect.height - picture_height});
    EXPECT_FALSE(all_pixels(menu_bar, 0, 0, menu_bar.width, menu_bar.height, 0x000000))
        << "the menu bar is black: " << keep(menu_bar, "menu-bar");

    std::vector<AccessibleWindow> windows = a11y_windows_of(program.pid);
    ASSERT_EQ(windows.size(), 1u) << "a window besides the main window is still showing";
    EXPECT_EQ(windows[0].names_of("menu item"), std::vector<std::string>{"File"});
    EXPECT_EQ(visible_windows_of(program.pid), std::vector<XWindowId>{main_window});
}

}  // namespace
