#include "file_checks.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool check_readable_file(const std::string& path, const std::string& what, std::string& error)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        error = "cannot read " + what + " " + path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = what + " " + path + " is not a regular file";
        return false;
    }
    // Opening is the real test: permission bits alone do not tell (root, ACLs).
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + what + " " + path + ": " + std::strerror(errno);
        return false;
    }
    close(fd);
    return true;
}
