// The common dialogs for snapshot files: open, and save as.
#include "host/win32/win32_shell.h"

#include <commdlg.h>

#include "base/platform.h"

namespace {

// A path of fewer than MAX_PATH characters takes up to three bytes a character in
// UTF-8, and a longer one must come whole to be refused, not cut: room for the
// longest path the system knows.
constexpr DWORD chosen_path_size = 3 * 32768;

// Both dialogs offer the same filters, MR5 files first, and complete a name typed
// without extension with ".mr5". Modal to the main window: it takes no command and no
// close request meanwhile.
OPENFILENAMEA snapshot_dialog(std::string& path, const std::string& initial_directory)
{
    static const char filters[] = "MR5 Files (*.mr5)\0*.mr5\0All Files (*.*)\0*.*\0";
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = main_window();
    dialog.lpstrFilter = filters;
    dialog.nFilterIndex = 0;  // no custom filter: the first pair applies
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrInitialDir = initial_directory.c_str();
    dialog.Flags = OFN_HIDEREADONLY;
    dialog.lpstrDefExt = "mr5";
    return dialog;
}

// The name the dialog has written, up to its terminator.
std::string chosen_path(std::string& path)
{
    path.resize(path.find('\0'));
    return path;
}

}  // namespace

std::optional<std::string> platform_open_file_dialog(const std::string& initial_directory)
{
    std::string path(chosen_path_size, '\0');
    OPENFILENAMEA dialog = snapshot_dialog(path, initial_directory);
    if (!GetOpenFileNameA(&dialog))
        return std::nullopt;
    return chosen_path(path);
}

// A file that exists is chosen only once the user has confirmed that it is replaced.
// Whether the folder exists and takes the file is left to the writer, whose failure
// names the file and the reason. The working directory stays the program's.
std::optional<std::string> platform_save_file_dialog(const std::string& initial_directory,
                                                     const std::string& initial_name)
{
    std::string path(chosen_path_size, '\0');
    if (initial_name.size() < chosen_path_size)
        initial_name.copy(path.data(), initial_name.size());
    OPENFILENAMEA dialog = snapshot_dialog(path, initial_directory);
    dialog.lpstrTitle = "Save snapshot";
    dialog.Flags |= OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameA(&dialog))
        return std::nullopt;
    return chosen_path(path);
}
