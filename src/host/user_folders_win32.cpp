/*
 * Finds the same two folders on Windows, as narrow strings. The settings path asks the environment
 * first and the shell second, the pictures path the other way round; the pictures candidates are
 * checked on disk, except the last.
 */
#ifdef _WIN32

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdlib>

#include "host/user_folders.h"

namespace {

// In the code page of the programs' other ...A calls; "" when the path does not fit it.
std::string known_folder(REFKNOWNFOLDERID id)
{
    PWSTR wide = nullptr;
    std::string path;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &wide))) {
        BOOL lossy = FALSE;
        // The length -1 makes size count the terminating zero, so 1 means an empty path and 0 a
        // failure. This first call only measures and tells whether a character would be lost.
        int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, nullptr, 0, nullptr, &lossy);
        if (size > 1 && !lossy) {
            path.resize(static_cast<size_t>(size));
            WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, path.data(), size, nullptr, &lossy);
            // Drops the terminating zero: C:\Pics measures 8 and ends as 7 characters.
            path.resize(static_cast<size_t>(size - 1));
        }
    }
    // Freed on failure too; a null pointer is accepted.
    CoTaskMemFree(wide);
    return path;
}

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool is_folder(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return !path.empty() && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string settings_folder()
{
    std::string app_data = variable("APPDATA");
    if (app_data.empty())
        app_data = known_folder(FOLDERID_RoamingAppData);
    return app_data.empty() ? "" : app_data + "\\mo5";
}

std::string pictures_folder()
{
    std::string pictures = known_folder(FOLDERID_Pictures);
    if (is_folder(pictures))
        return pictures;
    std::string profile = variable("USERPROFILE");
    if (is_folder(profile + "\\Pictures"))
        return profile + "\\Pictures";
    return profile;
}

#endif
