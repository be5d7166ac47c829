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
