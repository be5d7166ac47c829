#include "program_directory.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

std::string program_directory()
{
    char buffer[4096];
#ifdef _WIN32
    DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    if (length == 0 || length >= sizeof buffer)
        return {};
    const char* separators = "\\/";
#else
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    const char* separators = "/";
#endif
    std::string path(buffer, static_cast<size_t>(length));
    size_t last = path.find_last_of(separators);
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}
