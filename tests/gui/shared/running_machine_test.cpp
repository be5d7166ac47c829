// A running machine and the main window's commands: a cancelled File dialog leaves it
// frozen; closing the window ends the program, except while the dialog is open.
#include "gui_programs.h"
#include "program_under_test.h"
#include "xdotool.h"

namespace {

class RunningMachine : public ProgramUnderTest {
protected:
    void SetUp() override
    {
        ProgramUnderTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(start_past_warnings({program_file_name(gui_program("animation"))}));
        Picture first = picture();
        Picture seen;
        ASSERT_TRUE(wait_for_picture([&](const Picture& p) { return differing_pixels(p, first) > 0; }, seen))
            << "the animation does not run: " << keep(seen, "not-running");
    }

    XWindowId dialog = 0;
    std::string dialog_name;
};

TEST_F(RunningMachine, ACancelledDialogFreezesIt)
{
    ASSERT_TRUE(open_file_dialog(dialog, dialog_name));
    ASSERT_TRUE(dismiss_with_key(dialog, dialog_name, evdev_escape));

    // The window first redraws what the dialog covered, then holds the frozen frame.
    // Running, the count would change the picture at every presentation (ten a second),
    // so a picture that holds for a second has settled; it must then hold for good.
    Picture settled_picture = picture();
    auto unchanged_since = std::chrono::steady_clock::now();
    bool settled = wait_until(
        [&] {
            Picture now = picture();
            if (differing_pixels(now, settled_picture) > 0) {
                settled_picture = now;
                unchanged_since = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - unchanged_since >= 1s;
        },
        10s, 50ms);
    ASSERT_TRUE(settled) << "the picture keeps changing after the cancel: " << keep(settled_picture, "after-cancel");
    bool changed = wait_until([&] { return differing_pixels(picture(), settled_picture) > 0; }, 1500ms, 30ms);
    EXPECT_FALSE(changed) << "the machine ran after the cancel: before " << keep(settled_picture, "frozen")
                          << ", after " << keep(picture(), "changed");
}

TEST_F(RunningMachine, ClosingTheWindowEndsTheProgramWithCodeZero)
{
    x_request_close(main_window);
    ASSERT_TRUE(wait_for_exit(15s)) << "the program still runs after the close request";
    EXPECT_EQ(program.exit_code, 0);
}

// The dialog is modal: the main window takes no close request while it is open.
TEST_F(RunningMachine, ClosingDoesNothingWhileTheDialogIsOpen)
{
    ASSERT_TRUE(open_file_dialog(dialog, dialog_name));
    x_request_close(main_window);
    ScreenRect rect;
    bool closed = wait_until([&] { return wait_child(program, 0ms) || !x_window_rect(dialog, rect); }, 1500ms);
    EXPECT_FALSE(closed) << (program.exited ? "the program ended" : "the dialog went") << " on the close request";
    ASSERT_TRUE(x_window_rect(main_window, rect)) << "the main window went under the dialog";
    ASSERT_TRUE(dismiss_with_key(dialog, dialog_name, evdev_escape));
    // The request was not taken, not kept for later: the program runs on until the next.
    EXPECT_FALSE(wait_until([&] { return wait_child(program, 0ms); }, 1500ms)) << "the program ended after the cancel";
    x_request_close(main_window);
    ASSERT_TRUE(wait_for_exit(15s)) << "the program still runs after the second close request";
    EXPECT_EQ(program.exit_code, 0);
}

}  // namespace
