/*
 * Cuts the executable's path just after its last separator; a path without one gives an empty
 * string.
 */
#include "program_directory.h"

#include "base/executable_path.h"

std::string program_directory()
{
#ifdef _WIN32
    const char* separators = "\\/";
#else
    const char* separators = "/";
#endif
    std::string path = executable_path();
    size_t last = path.find_last_of(separators);
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}
