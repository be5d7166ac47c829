// mo5.exe, the Windows program: mo5.exe [SNAPSHOT.mr5]
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/program_entry.h"
#include "host/win32/win32_shell.h"

namespace {

const char usage[] =
    "usage: mo5 [SNAPSHOT.mr5]\n"
    "Runs an MO5 restored from the snapshot, or waits for one chosen with File.";

// A GUI program has no console to print to.
int refuse(const std::string& message)
{
    MessageBoxA(nullptr, (message + "\n\n" + usage).c_str(), "mo5", MB_OK | MB_ICONERROR);
    return 2;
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
    const char* snapshot = nullptr;
    for (int i = 1; i < __argc; ++i) {
        const char* argument = __argv[i];
        if (std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0 ||
            std::strcmp(argument, "/?") == 0) {
            MessageBoxA(nullptr, usage, "mo5", MB_OK);
            return 0;
        }
        if (std::strcmp(argument, "--") == 0 && i + 1 < __argc)
            argument = __argv[++i];
        else if (argument[0] == '-')
            return refuse(std::string("unknown option ") + argument);
        if (snapshot != nullptr || i + 1 < __argc)
            return refuse("one snapshot at most");
        snapshot = argument;
    }
    return run_program(snapshot != nullptr ? full_path(snapshot) : std::string());
}
