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
// from the directory it was started in.
std::string full_path(const char* path)
{
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(path, MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::string(full, length) : std::string(path);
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
