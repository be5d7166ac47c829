// The common dialogs for snapshot files: open, and save as.
#include "host/win32/win32_shell.h"

#include <commdlg.h>

#include "base/platform.h"

namespace {

// Both dialogs offer the same filters, MR5 files first, and complete a name typed
// without extension with ".mr5". Modal to the main window: it takes no command and no
// close request meanwhile.
OPENFILENAMEA snapshot_dialog(char* path, DWORD path_size, const std::string& initial_directory)
{
    static const char filters[] = "MR5 Files (*.mr5)\0*.mr5\0All Files (*.*)\0*.*\0";
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = main_window();
    dialog.lpstrFilter = filters;
    dialog.nFilterIndex = 0;  // no custom filter: the first pair applies
    dialog.lpstrFile = path;
    dialog.nMaxFile = path_size;
    dialog.lpstrInitialDir = initial_directory.c_str();
    dialog.Flags = OFN_HIDEREADONLY;
    dialog.lpstrDefExt = "mr5";
    return dialog;
}

}  // namespace

std::optional<std::string> platform_open_file_dialog(const std::string& initial_directory)
{
    char path[MAX_PATH] = "";
    OPENFILENAMEA dialog = snapshot_dialog(path, MAX_PATH, initial_directory);
    if (!GetOpenFileNameA(&dialog))
        return std::nullopt;
    return std::string(path);
}

// A file that exists is chosen only once the user has confirmed that it is replaced.
// Whether the folder exists and takes the file is left to the writer, whose failure
// names the file and the reason. The working directory stays the program's.
std::optional<std::string> platform_save_file_dialog(const std::string& initial_directory,
                                                     const std::string& initial_name)
{
    char path[MAX_PATH] = "";
    if (initial_name.size() < MAX_PATH)
        initial_name.copy(path, initial_name.size());
    OPENFILENAMEA dialog = snapshot_dialog(path, MAX_PATH, initial_directory);
    dialog.lpstrTitle = "Save snapshot";
    dialog.Flags |= OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameA(&dialog))
        return std::nullopt;
    return std::string(path);
}
