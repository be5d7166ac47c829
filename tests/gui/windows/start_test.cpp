// Start-up on a machine with neither a sound device nor a joystick: the two warnings,
// then the window of class "MO5" with its title, the File command of its menu and a
// black picture; Alt+F4 ends the program with code 0.
#include <algorithm>

#include "windows_program.h"
#include "xdotool.h"

namespace {

constexpr unsigned long ws_caption = 0x00C00000;
constexpr unsigned long ws_sysmenu = 0x00080000;
constexpr unsigned long ws_minimizebox = 0x00020000;
constexpr unsigned long ws_maximizebox = 0x00010000;
constexpr unsigned long ws_thickframe = 0x00040000;
constexpr unsigned long ws_ex_clientedge = 0x00000200;

class StartUp : public WindowsProgram {};

TEST_F(StartUp, ShowsTheWarningsThenTheWindowOfClassMO5WithABlackPicture)
{
    start_program();
    ASSERT_TRUE(wait_for_main_window());
    // Opening the audio device comes before capturing the joysticks.
    ASSERT_TRUE(dismiss_startup_warnings({audio_open_failed, joystick_failed}));
    ASSERT_TRUE(refresh_main_window());

    EXPECT_EQ(main_view.title.rfind(" Tarvik Pelvan Edition 2.1 - ", 0), 0u) << main_view.title;
    EXPECT_EQ(x_window_name(main_window), main_view.title);
    // Wine does not show one process's menus to another: the menu and the icon are read
    // from the resources, which the window class names (the drop-downs after File are
    // made at run time: menu_test.cpp).
    EXPECT_EQ(program_resources(),
              (std::vector<std::string>{"menu 100 item 101 \"&File\" command", "icon 500 32x32 4"}));
    // A fixed-size window: no sizing frame, no maximize box.
    EXPECT_EQ(main_view.style & (ws_caption | ws_sysmenu | ws_minimizebox), ws_caption | ws_sysmenu | ws_minimizebox);
    EXPECT_EQ(main_view.style & (ws_thickframe | ws_maximizebox), 0u);
    EXPECT_EQ(main_view.ex_style & ws_ex_clientedge, ws_ex_clientedge);
    EXPECT_EQ(main_view.client.width, picture_width);
    EXPECT_EQ(main_view.client.height, picture_height);
    // The manifest, read by the system at the start: the common controls of version 6.
    std::vector<std::string> modules = program_modules();
    EXPECT_TRUE(std::any_of(modules.begin(), modules.end(), [](const std::string& file) {
        return file.find("common-controls_6595b64144ccf1df_6.") != std::string::npos;
    })) << "no common controls of version 6 among the modules";
    expect_fixed_size();

    Picture seen;
    EXPECT_TRUE(wait_for_picture(
        [](const Picture& p) { return all_pixels(p, 0, 0, picture_width, picture_height, 0x000000); }, seen))
        << "the picture is not all black: " << keep(seen, "picture");
    EXPECT_EQ(visible_windows_of(program.pid), std::vector<XWindowId>{main_window});

    close_with_alt_f4();
    ASSERT_TRUE(wait_for_exit(15s)) << "Alt+F4 did not end the program";
    EXPECT_EQ(program.exit_code, 0);
}

}  // namespace
