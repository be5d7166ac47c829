// Loading a snapshot, from the command line and from the open-file dialog: the window
// then shows, pixel for pixel, mo5-run's screenshot of the same snapshot, each pixel as
// a 2 x 2 block.
#include <filesystem>

#include "gui_programs.h"
#include "windows_program.h"
#include "xdotool.h"

namespace {

class Loading : public WindowsProgram {
protected:
    void SetUp() override
    {
        WindowsProgram::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        snapshot = write_snapshot(dir, still_picture_image(), "still.mr5");
        expected = expected_picture(snapshot, 5);
    }

    // The loaded picture is still: once the window shows it, nothing changes it.
    void expect_the_screenshot()
    {
        Picture seen;
        bool same = wait_for_picture([&](const Picture& p) { return differing_pixels(p, expected) == 0; }, seen);
        int x = 0, y = 0;
        int differing = differing_pixels(seen, expected, &x, &y);
        EXPECT_TRUE(same) << differing << " pixels differ from mo5-run's screenshot, the first at " << x << "," << y
                          << ": window " << keep(seen, "window") << ", expected " << keep(expected, "expected");
    }

    // A click on "&File" in the menu bar, just above the client area's left end.
    void click_file_command()
    {
        const ScreenRect& client = main_window.view.client;
        ASSERT_TRUE(focus_window(main_window.x_window));
        x_move_pointer(client.x + 12, client.y - 8);
        x_button(1, true);
        x_button(1, false);
    }

    TempDir dir;
    std::string snapshot;
    Picture expected;
};

TEST_F(Loading, TheCommandLineLoadsTheSnapshotItNames)
{
    start_program({windows_path(snapshot)});
    ASSERT_TRUE(wait_for_main_window());
    dismiss_startup_warnings();
    expect_the_screenshot();
    close_with_alt_f4();
    ASSERT_TRUE(wait_for_exit(15s)) << "Alt+F4 did not end the running program";
    EXPECT_EQ(program.exit_code, 0);
}

// The dialog offers the two filters, MR5 files first, and completes a name typed
// without extension with ".mr5".
TEST_F(Loading, TheDialogLoadsTheSnapshotWhoseNameIsTypedWithoutExtension)
{
    start_program();
    ASSERT_TRUE(wait_for_main_window());
    dismiss_startup_warnings();
    click_file_command();

    ShownWindow dialog;
    ASSERT_TRUE(wait_for_window("Open", dialog));
    constexpr int file_type_list = 0x470;  // cmb1 of the common dialog
    constexpr int folder_list = 0x471;     // cmb2: the folder shown, and those above it
    const WindowView::Child* types = dialog.view.child_with_id(file_type_list);
    ASSERT_NE(types, nullptr) << "no file type list";
    EXPECT_EQ(types->items, (std::vector<std::string>{"MR5 Files (*.mr5)", "All Files (*.*)"}));
    EXPECT_EQ(types->selected, 0);
    // It opens in the program's own directory.
    const WindowView::Child* folders = dialog.view.child_with_id(folder_list);
    ASSERT_NE(folders, nullptr) << "no folder list";
    ASSERT_GE(folders->selected, 0);
    std::string program_directory = std::filesystem::path(program_path()).parent_path().filename().string();
    EXPECT_EQ(folders->items[folders->selected], program_directory);

    ASSERT_TRUE(focus_window(dialog.x_window));
    std::string typed = windows_path(snapshot.substr(0, snapshot.size() - 4));
    x_type_text(typed);
    x_key(evdev_return, true);
    x_key(evdev_return, false);
    ASSERT_TRUE(wait_until_gone(dialog));
    expect_the_screenshot();
}

// A cancelled dialog leaves the machine idle, and the command can be given again.
TEST_F(Loading, ACancelledDialogLeavesTheMachineIdle)
{
    start_program();
    ASSERT_TRUE(wait_for_main_window());
    dismiss_startup_warnings();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("dialog " + std::to_string(round + 1));
        click_file_command();
        ShownWindow dialog;
        ASSERT_TRUE(wait_for_window("Open", dialog));
        ASSERT_TRUE(dismiss_with_key(dialog, evdev_escape));
    }
    Picture seen;
    EXPECT_TRUE(wait_for_picture(
        [](const Picture& p) { return all_pixels(p, 0, 0, picture_width, picture_height, 0x000000); }, seen))
        << "the picture is not all black: " << keep(seen, "picture");
}

}  // namespace
