// Names with letters of no single ANSI code page (é, 日本): a snapshot so named is
// loaded from the command line, from the dialog and from a drop, and the program in a
// folder so named opens its dialog there. A dropped name of MAX_PATH characters or
// more is refused with the open-error box, not cut into another file's name.
#include <filesystem>

#include "gui_programs.h"
#include "mr5_fixture.h"
#include "windows_program.h"
#include "xdotool.h"

namespace {

const std::string file_open_error = "MR5 file open error";

class FileNames : public WindowsProgram {
protected:
    // A copy of the GUI test program under that path (UTF-8); the path again.
    std::string copy_program(const std::string& program, const std::string& path)
    {
        std::filesystem::copy_file(gui_program(program), utf8_path(path));
        return path;
    }

    bool drop(const std::string& path)
    {
        ScreenRect area = picture_rect();
        std::string error;
        bool dropped = x_drop_file(main_window, area.x + area.width / 2, area.y + area.height / 2, path, error);
        EXPECT_TRUE(dropped) << error;
        return dropped;
    }
};

TEST_F(FileNames, ASnapshotNamedOnTheCommandLineIsLoaded)
{
    std::string snapshot = copy_program("still_picture", artefact("démo-日本.mr5"));
    Picture expected = expected_picture(snapshot, 50);
    ASSERT_TRUE(start_past_warnings({windows_path(snapshot)}));
    expect_picture(expected);
}

TEST_F(FileNames, ADroppedSnapshotIsLoaded)
{
    std::string snapshot = copy_program("still_picture", artefact("démo-日本.mr5"));
    Picture expected = expected_picture(snapshot, 50);
    ASSERT_TRUE(start_past_warnings({}));
    ASSERT_TRUE(drop(snapshot));
    expect_picture(expected);
}

// The program's own path and its working folder: the dialog opens in the program's
// folder, where the name typed is looked up.
TEST_F(FileNames, TheProgramInSuchAFolderOpensItsDialogThereAndLoadsTheChosenSnapshot)
{
    std::string folder = artefact("mo5-日本");
    std::filesystem::create_directory(utf8_path(folder));
    executable = folder + "/mo5.exe";
    std::filesystem::copy_file(program_path(), utf8_path(executable));
    std::string snapshot = copy_program("still_picture", folder + "/démo-日本.mr5");
    Picture expected = expected_picture(snapshot, 50);
    ASSERT_TRUE(start_past_warnings({}));
    XWindowId dialog = 0;
    std::string name;
    ASSERT_TRUE(open_file_dialog(dialog, name));

    EXPECT_EQ(dialog_folder(name), "mo5-日本");
    ASSERT_TRUE(set_control_text(name, dialog_file_name, "démo-日本.mr5")) << "no file name box";
    ASSERT_TRUE(dismiss_with_key(dialog, name, evdev_return));
    expect_picture(expected);
}

// A name of MAX_PATH characters whose first MAX_PATH - 1 characters name another
// snapshot, which a cut name would load: refused with the open-error box, after which
// the program ends. Only the drop is driven: Wine's own open-file dialog fails on a
// name that long typed into it (a fault inside comdlg32); a name chosen there takes
// the same way to the loader.
TEST_F(FileNames, ADroppedNameOfMaxPathCharactersIsRefused)
{
    constexpr size_t max_path = 260;
    std::string folder = artefact("");
    if (windows_path(folder).size() < 180)
        folder += std::string(180 - windows_path(folder).size(), 'f') + "/";
    std::filesystem::create_directories(folder);
    ASSERT_LT(windows_path(folder).size(), max_path - 10) << "the build directory is too deep for the test";
    size_t cut = max_path - 1 - windows_path(folder).size();
    std::string cut_name = copy_program("animation", folder + std::string(cut, 'c'));
    std::string snapshot = copy_program("still_picture", cut_name + "-still.mr5");
    ASSERT_TRUE(start_past_warnings({}));
    ASSERT_TRUE(drop(snapshot));
    expect_fatal_report_ending_the_program(file_open_error);
}

}  // namespace
