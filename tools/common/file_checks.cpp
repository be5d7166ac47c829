/*
 * Tests a path with stat and then with a trial open, and turns the first failure into one message
 * built from the caller's description, the path and the reason.
 */
#include "file_checks.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
#ifdef _WIN32
constexpr int read_only = O_RDONLY | O_BINARY | O_NOINHERIT;
#else
constexpr int read_only = O_RDONLY | O_CLOEXEC;
#endif
}  // namespace

bool check_readable_file(const std::string& path, const std::string& what, std::string& error)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        error = "cannot read " + what + " " + path + ": " + std::strerror(errno);
        return false;
    }
    // stat follows symbolic links, so a link to a regular file passes, while a directory, pipe or
    // device is turned away before the open.
    if (!S_ISREG(info.st_mode)) {
        error = what + " " + path + " is not a regular file";
        return false;
    }
    // Opening is the real test: permission bits alone do not tell (root, ACLs).
    int fd = open(path.c_str(), read_only);
    if (fd < 0) {
        error = "cannot read " + what + " " + path + ": " + std::strerror(errno);
        return false;
    }
    close(fd);
    return true;
}
