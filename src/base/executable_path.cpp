#include "base/executable_path.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

// The buffer grows until the whole path fits: in UTF-8 a path of fewer than MAX_PATH
// characters may take three times as many bytes, and Linux paths have no bound.
std::string executable_path()
{
    std::string path(260, '\0');
    for (;;) {
#ifdef _WIN32
        DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
#else
        ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
        if (length <= 0)
            return {};
#endif
        if (static_cast<size_t>(length) < path.size()) {
            path.resize(static_cast<size_t>(length));
            return path;
        }
        if (path.size() >= 1u << 20)
            return {};
        path.resize(2 * path.size());
    }
}
