// Loading a snapshot from the File dialog: the window then shows, pixel for pixel, what
// mo5-run's screenshot of the same snapshot shows, each pixel as a 2 x 2 block.
#include <filesystem>

#include "desktop_program.h"
#include "gui_programs.h"
#include "mr5_fixture.h"
#include "xdotool.h"

namespace {

class Loading : public DesktopProgram {
protected:
    void SetUp() override
    {
        DesktopProgram::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Typed into the dialog: a path of plain characters, wherever the build is.
        std::filesystem::copy_file(gui_program("still_picture"), dir.file("still.mr5"));
        snapshot = dir.file("still.mr5");
        expected = expected_picture(snapshot, 50);
    }

    TempDir dir;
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
    // Opened in the program's own directory (the path bar's button that is down, once
    // the dialog has looked the folder up), the MR5 files offered first.
    std::string program_directory = std::filesystem::path(MO5_PROGRAM_PATH).parent_path().filename().string();
    std::vector<std::string> current_folder;
    bool in_program_directory = wait_until(
        [&] {
            current_folder.clear();
            for (const AccessibleWindow& window : a11y_windows_of(program.pid))
                for (const AccessibleWidget& widget : window.widgets)
                    if (widget.role == "toggle button" && widget.checked)
                        current_folder.push_back(widget.name);
            return current_folder == std::vector<std::string>{program_directory};
        },
        10s, 50ms);
    EXPECT_TRUE(in_program_directory) << "the dialog shows the folder "
                                      << (current_folder.empty() ? "(none)" : current_folder[0]) << ", not "
                                      << program_directory;
    EXPECT_NE(chooser.accessible.find("combo box", "MR5 Files (*.mr5)"), nullptr) << "the MR5 filter is not chosen";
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
