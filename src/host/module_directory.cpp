/*
 * Cuts the program's path just after its last separator, so "/opt/mo5/run" gives "/opt/mo5/" and a
 * file name can be appended as it is.
 */
#include "host/module_directory.h"

#include "base/platform.h"

namespace {
#ifdef _WIN32
constexpr const char* path_separators = "\\/:";  // a drive's colon ends a directory too
#else
constexpr const char* path_separators = "/";
#endif
}  // namespace

std::string module_directory()
{
    std::string path = platform_program_path();
    size_t separator = path.find_last_of(path_separators);
    if (separator == std::string::npos)
        return {};
    return path.substr(0, separator + 1);
}

void enter_module_directory() { platform_change_directory(module_directory()); }
