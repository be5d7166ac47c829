// Message boxes and the open-file dialog.
#include "host/win32/win32_shell.h"

#include <commdlg.h>

#include "base/platform.h"

// No owner and no icon, one OK button; shown on the calling thread, which waits. A
// fatal box is also system-modal.
void platform_message_box(const std::string& caption, const std::string& text, MessageKind kind)
{
    UINT flags = MB_OK | MB_TOPMOST | (kind == MessageKind::fatal ? MB_SYSTEMMODAL : 0);
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), flags);
}

// Modal to the main window: it takes no command and no close request meanwhile.
std::optional<std::string> platform_open_file_dialog(const std::string& initial_directory)
{
    static const char filters[] = "MR5 Files (*.mr5)\0*.mr5\0All Files (*.*)\0*.*\0";
    char path[MAX_PATH] = "";
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = main_window();
    dialog.lpstrFilter = filters;
    dialog.nFilterIndex = 0;  // no custom filter: the first pair applies
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrInitialDir = initial_directory.c_str();
    dialog.Flags = OFN_HIDEREADONLY;
    dialog.lpstrDefExt = "mr5";
    if (!GetOpenFileNameA(&dialog))
        return std::nullopt;
    return std::string(path);
}
