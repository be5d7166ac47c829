#ifdef _WIN32

#include <windows.h>

#include "snapshot/snapshot_file.h"

namespace {

HANDLE handle_of(const SnapshotFile& file) { return reinterpret_cast<HANDLE>(file.handle); }

// The system's text for an error code, without its final full stop and line end.
std::string system_message(DWORD error)
{
    char text[512] = "";
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                  text, sizeof text, nullptr);
    std::string message(text, length);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(error) : message;
}

// The ANSI calls take a name of fewer than MAX_PATH characters, as the system counts
// them (UTF-16 units of the name in the ANSI code page). Wine takes a longer one
// whole, Windows refuses it: refused here on both, rather than opened on one.
bool fits_ansi_calls(const std::string& path)
{
    int units = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);  // with the terminator
    return units > 0 && units <= MAX_PATH;
}

}  // namespace

// Read only, shared for reading, must exist. A directory does not open without backup
// semantics; a device, a console or a pipe opens but is not FILE_TYPE_DISK, and none of
// them is read.
SnapshotFile open_snapshot(const std::string& path)
{
    SnapshotFile file;
    if (!fits_ansi_calls(path)) {
        file.failure = "the name is too long";
        return file;
    }
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        file.failure = system_message(GetLastError());
        return file;
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        file.failure = "not a regular file";
        CloseHandle(handle);
        return file;
    }
    file.handle = reinterpret_cast<intptr_t>(handle);
    file.at_end = false;
    return file;
}

bool snapshot_file_opened(const SnapshotFile& file) { return handle_of(file) != INVALID_HANDLE_VALUE; }

size_t read_into(SnapshotFile& file, uint8_t* destination, size_t size)
{
    size_t done = 0;
    while (!file.at_end && done < size) {
        DWORD got = 0;
        DWORD wanted = static_cast<DWORD>(size - done);
        if (!ReadFile(handle_of(file), destination + done, wanted, &got, nullptr) || got == 0) {
            file.at_end = true;
            break;
        }
        done += got;
    }
    return done;
}

void close_snapshot(SnapshotFile& file)
{
    if (snapshot_file_opened(file))
        CloseHandle(handle_of(file));
    file.handle = -1;
    file.at_end = true;
}

#endif
