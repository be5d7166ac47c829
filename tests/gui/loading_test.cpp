// Loading a snapshot from the File dialog: the window then shows, pixel for pixel, what
// mo5-run's screenshot of the same snapshot shows, each pixel as a 2 x 2 block.
#include "desktop_program.h"
#include "gui_programs.h"
#include "xdotool.h"

namespace {

class Loading : public DesktopProgram {
protected:
    void SetUp() override
    {
        DesktopProgram::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        snapshot = keep_snapshot(still_picture_image(), "still.mr5");
        expected = expected_picture(snapshot, 5);
    }

    std::string snapshot;
    Picture expected;
};

TEST_F(Loading, TheDialogLoadsTheSnapshotWhosePathIsTyped)
{
    ASSERT_TRUE(start_past_warnings({}));

    std::vector<AccessibleWindow> windows = a11y_windows_of(program.pid);
    ASSERT_EQ(windows.size(), 1u);
    const AccessibleWidget* file = windows[0].find("menu item", "File");
    ASSERT_NE(file, nullptr);
    // A plain click, which GTK alone would take as the start of a menu drag.
    x_click_centre(file->extents);

    Dialog chooser;
    ASSERT_TRUE(wait_for_dialog(chooser));
    EXPECT_EQ(chooser.accessible.role, "file chooser");
    ASSERT_TRUE(focus_window(chooser.window));
    // A path typed from "/" opens the dialog's location field.
    x_type_text(snapshot);
    bool shows_path = wait_until(
        [&] {
            for (const AccessibleWindow& window : a11y_windows_of(program.pid))
                for (const AccessibleWidget& widget : window.widgets)
                    if (widget.role == "text" && widget.text == snapshot)
                        return true;
            return false;
        },
        10s, 50ms);
    ASSERT_TRUE(shows_path) << "the dialog's location field does not show " << snapshot;
    x_key(evdev_return, true);
    x_key(evdev_return, false);
    ASSERT_TRUE(wait_until_gone(chooser));
    expect_picture(expected);
}

}  // namespace
