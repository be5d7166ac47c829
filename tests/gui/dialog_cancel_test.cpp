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

}  // namespace
