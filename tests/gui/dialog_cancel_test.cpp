// A cancelled File dialog leaves the machine frozen, also when a snapshot was running.
#include "desktop_program.h"
#include "gui_programs.h"
#include "xdotool.h"

namespace {

class DialogCancel : public DesktopProgram {};

TEST_F(DialogCancel, FreezesTheRunningMachine)
{
    start_program({keep_snapshot(animation_image(), "animation.mr5")});
    ASSERT_TRUE(wait_for_main_window());
    dismiss_startup_warnings({audio_open_failed, joystick_failed});

    Picture first = picture();
    Picture seen;
    ASSERT_TRUE(wait_for_picture([&](const Picture& p) { return differing_pixels(p, first) > 0; }, seen))
        << "the animation does not run: " << keep(seen, "not-running");

    // Alt+F: the menu's mnemonic, which the machine never sees.
    ASSERT_TRUE(focus_window(main_window));
    x_key(evdev_left_alt, true);
    x_key(evdev_f, true);
    x_key(evdev_f, false);
    x_key(evdev_left_alt, false);
    Dialog chooser;
    ASSERT_TRUE(wait_for_dialog(chooser));
    EXPECT_EQ(chooser.accessible.role, "file chooser");
    ASSERT_TRUE(dismiss_with_key(chooser, evdev_escape));

    // Once the window shows the last frame, the picture holds for many presentations:
    // running, the count would change it at every one.
    Picture previous = picture();
    bool settled = wait_until(
        [&] {
            Picture now = picture();
            bool same = differing_pixels(now, previous) == 0;
            previous = now;
            return same;
        },
        5s, 150ms);
    ASSERT_TRUE(settled) << "the picture keeps changing after the cancel: " << keep(previous, "after-cancel");
    bool changed = wait_until([&] { return differing_pixels(picture(), previous) > 0; }, 1500ms, 30ms);
    EXPECT_FALSE(changed) << "the machine ran after the cancel: before " << keep(previous, "frozen") << ", after "
                          << keep(picture(), "changed");
}

}  // namespace
