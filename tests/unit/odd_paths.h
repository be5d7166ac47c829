// Paths that test the edges of what the system accepts.
#pragma once

#include <string>

// The same file named through a path of exactly `length` characters: "./" steps after
// its directory, and one more "/" where an odd count needs it. PATH_MAX is 4096 with
// the terminator, so 4095 characters still open and 4096 no longer do.
inline std::string path_of_length(const std::string& path, size_t length)
{
    size_t slash = path.rfind('/');
    std::string directory = path.substr(0, slash + 1);
    std::string name = path.substr(slash + 1);
    size_t padding = length - directory.size() - name.size();
    std::string steps = padding % 2 ? "/" : "";
    while (steps.size() < padding)
        steps += "./";
    return directory + steps + name;
}
