// A running machine and the main window's commands: a cancelled File dialog leaves it
// frozen; closing the window ends the program, except while the dialog is open.
#include <cstdio>

#include "gui_programs.h"
#include "program_under_test.h"
#include "run_mo5.h"
#include "xdotool.h"

namespace {

class RunningMachine : public ProgramUnderTest {
protected:
    void SetUp() override
    {
        ProgramUnderTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(start_past_warnings({program_file_name(animation)}));
        Picture first = picture();
        Picture seen;
        ASSERT_TRUE(wait_for_picture([&](const Picture& p) { return differing_pixels(p, first) > 0; }, seen))
            << "the animation does not run: " << keep(seen, "not-running");
    }

    // The animation's count in the window: its first row of bits (window rows 216-217,
    // each bit a 2 x 2 block from x 16, white when set), most significant first.
    static int shown_count(const Picture& window)
    {
        int count = 0;
        for (int bit = 0; bit < 16; ++bit)
            count = count * 2 + (window.at(16 + 2 * bit, 216) == 0xFFFFFF ? 1 : 0);
        return count;
    }

    // The count after that many frames, as mo5-run runs them.
    int count_after(int frames)
    {
        RunResult run = run_mo5({"-n", std::to_string(frames), "--peek", "0xFA0:2", animation});
        unsigned high = 0, low = 0;
        EXPECT_EQ(std::sscanf(run.out.c_str(), "0FA0: %x %x", &high, &low), 2) << run.out << run.err;
        return static_cast<int>(high * 256 + low);
    }

    // The frame after which mo5-run's picture is the window's, near the one its count
    // tells; -1 when none is.
    int frame_showing(const Picture& window)
    {
        int estimate = shown_count(window) * 100 / count_after(100);
        for (int frames = estimate - 2; frames <= estimate + 2; ++frames)
            if (frames >= 0 && differing_pixels(window, expected_picture(animation, frames)) == 0)
                return frames;
        return -1;
    }

    const std::string animation = gui_program("animation");
    XWindowId dialog = 0;
    std::string dialog_name;
};

TEST_F(RunningMachine, ACancelledDialogFreezesIt)
{
    int count_before = shown_count(picture());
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

    // What holds is the frozen machine's picture: all of it painted again (a window over
    // it and gone) shows the same, it is mo5-run's after some whole number of frames, and
    // no earlier than what the window showed before the command.
    ScreenRect area = picture_rect();
    XWindowId cover = x_create_cover(area);
    x_show_cover(cover, true);
    x_show_cover(cover, false);
    Picture repainted;
    EXPECT_TRUE(wait_for_picture([&](const Picture& p) { return differing_pixels(p, settled_picture) == 0; },
                                 repainted, 5s))
        << "painted again, the window shows another picture: " << keep(settled_picture, "frozen") << ", then "
        << keep(repainted, "repainted");
    EXPECT_GE(frame_showing(repainted), 0) << "the frozen picture (count " << shown_count(repainted)
                                           << ") is no picture of the machine: " << keep(repainted, "repainted");
    EXPECT_GE(shown_count(repainted), count_before) << "the frozen picture is older than the running machine's";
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
