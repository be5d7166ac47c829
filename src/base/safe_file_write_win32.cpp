/*
 * Carries out the same replacement through the Win32 narrow calls: a new file beside the target is
 * written, flushed, closed and moved over it. The last-error value is read ahead of the cleanup
 * calls, which could change it, and Failure turns it into the caller's text.
 */
#ifdef _WIN32

#include <windows.h>

#include <atomic>

#include "base/safe_file_write.h"

namespace {

std::atomic<unsigned> temp_counter{0};

struct Failure {
    std::string& reason;
    bool operator()(DWORD error) const
    {
        char text[256] = "";
        // System messages can contain inserts such as %1, and no arguments are given for them
        // here, so they must be ignored.
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                       sizeof text, nullptr);
        reason = text;
        // Turns "Access is denied.\r\n" into "Access is denied", a phrase the caller can build
        // into a sentence.
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
            reason.pop_back();
        if (reason.empty())
            reason = "system error " + std::to_string(error);
        return false;
    }
};

// CREATE_NEW: no file of another writer is ever taken over.
HANDLE create_temp(const std::string& folder, const std::string& name, std::string& temp)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = folder + "." + name + "." + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(temp_counter++) + ".tmp";
        // Share mode 0 keeps others from opening the file until the handle is closed.
        HANDLE handle = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return handle;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

bool write_all(HANDLE handle, const uint8_t* bytes, size_t size)
{
    while (size > 0) {
        // WriteFile counts in a 32-bit DWORD, so a larger size goes in pieces: 2.5 GiB takes
        // writes of 1, 1 and 0.5 GiB.
        DWORD part = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD done = 0;
        if (!WriteFile(handle, bytes, part, &done, nullptr))
            return false;
        bytes += done;
        size -= done;
    }
    return true;
}

}  // namespace

bool write_file_safely(const std::string& path, const uint8_t* bytes, size_t size, std::string& reason)
{
    Failure fail{reason};
    // The colon counts as a separator, so "C:name" splits into "C:" and "name" and the temporary
    // file stays on that drive.
    size_t slash = path.find_last_of("/\\:");
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (name.empty() || (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))) {
        reason = "Is a directory";  // as POSIX says it
        return false;
    }

    std::string temp;
    HANDLE handle = create_temp(folder, name, temp);
    if (handle == INVALID_HANDLE_VALUE)
        return fail(GetLastError());
    bool written = write_all(handle, bytes, size) && FlushFileBuffers(handle);
    // Meaningful only when written is false; taken now because CloseHandle may change it.
    DWORD error = GetLastError();
    // The handle shares nothing, so while it is open neither the move nor the delete below could
    // succeed.
    CloseHandle(handle);
    if (written && MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // Here the move itself failed, and its error must be read before DeleteFileA runs.
    if (written)
        error = GetLastError();
    DeleteFileA(temp.c_str());
    return fail(error);
}

bool path_exists(const std::string& path)
{
    return !path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Each folder in turn, from the first below the drive (C:\) or the share
// (\\server\share\).
bool create_folders(const std::string& folder, std::string& reason)
{
    Failure fail{reason};
    const char* separators = "/\\";
    // For "C:\a\b" the search starts after the first backslash, so the parts are "C:\a" and
    // "C:\a\b" and the root is not tried.
    size_t end = folder.size() >= 2 && folder[1] == ':' ? 2 : 0;
    if (folder.compare(0, 2, "\\\\") == 0) {
        // Skips the server and then the share, neither of which can be made as a folder. With
        // nothing after the share, end becomes the full length and the loop checks the whole path
        // once.
        end = folder.find_first_of(separators, 2);
        end = end == std::string::npos ? end : folder.find_first_of(separators, end + 1);
        if (end == std::string::npos)
            end = folder.size();
    }
    do {
        end = end >= folder.size() ? std::string::npos : folder.find_first_of(separators, end + 1);
        std::string part = folder.substr(0, end);
        // ERROR_ALREADY_EXISTS is accepted below because another process may create the folder
        // after this test.
        DWORD attributes = GetFileAttributesA(part.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
                return fail(ERROR_DIRECTORY);
        } else if (!CreateDirectoryA(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            return fail(GetLastError());
        }
    } while (end != std::string::npos);
    return true;
}

#endif
