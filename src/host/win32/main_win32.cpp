// mo5.exe, the Windows program: mo5.exe [SNAPSHOT.mr5]
#include <string>

#include "host/desktop_command_line.h"
#include "host/program_entry.h"
#include "host/win32/win32_shell.h"

namespace {

// A GUI program has no console to print to.
int refuse(const DesktopCommandLine& command_line)
{
    std::string text = command_line.message;
    if (command_line.with_usage)
        text += "\n\n" + desktop_usage_text();
    MessageBoxA(nullptr, text.c_str(), "mo5", MB_OK | MB_ICONERROR);
    return refused_command_line_status;
}

// The program enters its own directory before the load: a relative name is taken
// from the directory it was started in, whole however long (the loader refuses one
// too long to open), never left relative to the program's directory.
std::string full_path(const char* path)
{
    std::string full(MAX_PATH, '\0');
    DWORD length = GetFullPathNameA(path, static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length >= full.size()) {
        full.resize(length);  // the size asked for, with the terminator
        length = GetFullPathNameA(path, length, full.data(), nullptr);
    }
    if (length == 0 || length >= full.size())
        return path;  // no name the system takes: it fails to open as it is
    full.resize(length);
    return full;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    DesktopCommandLine command_line = read_desktop_command_line(__argc, __argv);
    switch (command_line.action) {
    case DesktopAction::show_usage:
        MessageBoxA(nullptr, desktop_usage_text().c_str(), "mo5", MB_OK);
        return 0;
    case DesktopAction::refuse:
        return refuse(command_line);
    case DesktopAction::run:
        break;
    }
    const std::string& snapshot = command_line.snapshot_path;
    return run_program(snapshot.empty() ? snapshot : full_path(snapshot.c_str()), command_line.options);
}
