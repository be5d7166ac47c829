// The save dialog of mo5.exe (Alt+S): titled "Save snapshot", the open dialog's
// filters, in the folder of the snapshot loaded with its name filled in; replacing a
// file that exists is asked first, and refused leaves it as it was; a name typed
// without extension is saved with ".mr5", a file that mo5-run loads.
#include <filesystem>

#include "gui_programs.h"
#include "run_mo5.h"
#include "windows_program.h"
#include "xdotool.h"

namespace {

constexpr int evdev_n = 49;

class SaveDialog : public WindowsProgram {};

TEST_F(SaveDialog, OffersTheLoadedSnapshotAndAsksBeforeReplacingIt)
{
    std::string folder = artefact("saves");
    std::filesystem::create_directories(folder);
    std::string loaded = folder + "/still.mr5";
    std::filesystem::copy_file(gui_program("still_picture"), loaded);
    std::string original = read_text_file(loaded);
    ASSERT_TRUE(start_past_warnings({program_file_name(loaded)}));

    press_accelerator(evdev_s);
    XWindowId dialog = 0;
    WindowView view;
    ASSERT_TRUE(wait_for_window(save_dialog_title, dialog, view));
    const WindowView::Child* types = view.child_with_id(dialog_file_types);
    ASSERT_NE(types, nullptr) << "no file type list";
    EXPECT_EQ(types->items, (std::vector<std::string>{"MR5 Files (*.mr5)", "All Files (*.*)"}));
    EXPECT_EQ(types->selected, 0);
    EXPECT_EQ(dialog_folder(save_dialog_title), "saves");
    // The name box, a combo box, holds an edit control of the same number.
    EXPECT_EQ(view.texts_of("Edit"), std::vector<std::string>{"still.mr5"});

    // The name offered is the loaded file's: the dialog asks, No keeps the file.
    ASSERT_TRUE(focus_window(dialog));
    x_key(evdev_return, true);
    x_key(evdev_return, false);
    XWindowId question = 0;
    ASSERT_TRUE(wait_until(
        [&] {
            for (XWindowId shown : visible_windows_of(program.pid))
                if (shown != dialog && shown != main_window && x_window_name(shown) == save_dialog_title)
                    question = shown;
            return question != 0;
        },
        15s, 100ms))
        << "no question whether to replace still.mr5";
    ASSERT_TRUE(dismiss_with_key(question, "the replace question", evdev_n));
    ScreenRect rect;
    EXPECT_TRUE(x_window_rect(dialog, rect)) << "the dialog went after No";
    EXPECT_EQ(read_text_file(loaded), original) << "the file was written after No";

    ASSERT_TRUE(set_control_text(save_dialog_title, dialog_file_name, windows_path(folder + "/copy")));
    ASSERT_TRUE(focus_window(dialog));
    x_key(evdev_return, true);
    x_key(evdev_return, false);
    ASSERT_TRUE(wait_until_gone(dialog, save_dialog_title));
    std::string copy = folder + "/copy.mr5";
    EXPECT_TRUE(wait_until([&] { return std::filesystem::exists(copy); }, 10s)) << "no " << copy;
    RunResult run = run_mo5({"--state", "-n", "1", copy});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(read_text_file(loaded), original);
}

}  // namespace
