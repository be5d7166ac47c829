// The boxes and the main window. A box of the window thread (the start-up warnings)
// is the main window's own: the window is disabled meanwhile, so File cannot load a
// snapshot under it. The frame thread's fatal box disables the window too, so that a
// close cannot reach the window thread and leave it waiting for that frame, which the
// system would show as "Not Responding".
#include "gui_programs.h"
#include "windows_program.h"
#include "xdotool.h"

namespace {

constexpr unsigned long ws_disabled = 0x08000000;

class MessageBoxes : public WindowsProgram {
protected:
    bool main_window_disabled()
    {
        return refresh_main_window() && (main_view.style & ws_disabled) != 0;
    }

    // A click where "&File" is, left in the menu bar.
    void click_file()
    {
        x_move_pointer(main_view.client.x + 12, main_view.client.y - 8);
        x_button(1, true);
        x_button(1, false);
    }

    bool dialog_shown()
    {
        for (XWindowId shown : visible_windows_of(program.pid))
            if (x_window_name(shown) == "Open")
                return true;
        return false;
    }
};

TEST_F(MessageBoxes, FileCannotBeGivenWhileAStartUpWarningIsUp)
{
    start_program();
    ASSERT_TRUE(wait_for_main_window());
    MessageBoxView warning;
    ASSERT_TRUE(wait_for_message_box(warning));
    expect_message_box(warning, warning_caption, audio_open_failed);
    EXPECT_TRUE(main_window_disabled()) << "the main window takes input under the warning";
    click_file();
    EXPECT_FALSE(wait_until([&] { return dialog_shown(); }, 2s)) << "File opened the dialog under the warning";

    ASSERT_TRUE(dismiss_with_key(warning.window, warning.caption, evdev_return));
    ASSERT_TRUE(dismiss_startup_warnings({joystick_failed}));
    EXPECT_FALSE(main_window_disabled()) << "the main window stays disabled after the warnings";
    XWindowId dialog = 0;
    std::string name;
    ASSERT_TRUE(open_file_dialog(dialog, name)) << "File does nothing after the warnings";
    ASSERT_TRUE(dismiss_with_key(dialog, name, evdev_escape));
}

TEST_F(MessageBoxes, TheFrameThreadsFatalBoxDisablesTheWindowWhichGoesOnAnsweringAfterAClose)
{
    ASSERT_TRUE(start_past_warnings({program_file_name(gui_program("invalid_opcode"))}));
    MessageBoxView fatal;
    ASSERT_TRUE(wait_for_message_box(fatal));
    expect_message_box(fatal, fatal_caption, invalid_opcode);
    EXPECT_TRUE(wait_until([&] { return main_window_disabled(); }, 5s)) << "the main window takes input";

    x_request_close(main_window);
    // Answering all along: the close, if it came through, would stop the window thread.
    bool stopped = wait_until([&] { return !main_window_answers(); }, 3s, 200ms);
    EXPECT_FALSE(stopped) << "the window thread stopped answering after the close request";
    ScreenRect rect;
    EXPECT_TRUE(x_window_rect(main_window, rect)) << "the main window went while the box is up";

    ASSERT_TRUE(dismiss_with_key(fatal.window, fatal.caption, evdev_return));
    ASSERT_TRUE(wait_for_exit(15s)) << "the program did not end after the fatal box";
    EXPECT_EQ(program.exit_code, 0);
}

}  // namespace
