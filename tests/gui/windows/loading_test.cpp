// The open-file dialog: the two filters with MR5 files first, the program's own
// directory, and a name typed without extension completed with ".mr5"; the window then
// shows, pixel for pixel, mo5-run's screenshot of the snapshot.
#include <filesystem>

#include "gui_programs.h"
#include "windows_program.h"
#include "xdotool.h"

namespace {

class Loading : public WindowsProgram {};

TEST_F(Loading, TheDialogLoadsTheSnapshotWhoseNameIsTypedWithoutExtension)
{
    std::string snapshot = gui_program("still_picture");
    Picture expected = expected_picture(snapshot, 50);
    ASSERT_TRUE(start_past_warnings({}));
    XWindowId dialog = 0;
    std::string name;
    ASSERT_TRUE(open_file_dialog(dialog, name));

    WindowView view;
    ASSERT_TRUE(inspect("title", name, view));
    const WindowView::Child* types = view.child_with_id(dialog_file_types);
    ASSERT_NE(types, nullptr) << "no file type list";
    EXPECT_EQ(types->items, (std::vector<std::string>{"MR5 Files (*.mr5)", "All Files (*.*)"}));
    EXPECT_EQ(types->selected, 0);
    std::string program_directory = std::filesystem::path(program_path()).parent_path().filename().string();
    EXPECT_EQ(dialog_folder(name), program_directory);

    ASSERT_TRUE(focus_window(dialog));
    x_type_text(windows_path(snapshot.substr(0, snapshot.size() - 4)));
    ASSERT_TRUE(dismiss_with_key(dialog, name, evdev_return));
    expect_picture(expected);
}

}  // namespace
