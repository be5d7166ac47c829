/*
 * Replaces a file by writing a temporary file beside it, syncing that and renaming it over the
 * target; an existence test and the creation of nested folders complete the set. A link is
 * resolved first, so that the temporary file lies in the real target's folder, because a rename
 * cannot cross file systems. Errors go through Failure, which turns an errno value into the
 * caller's reason.
 */
#ifndef _WIN32

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/safe_file_write.h"

namespace {

// The process id separates processes, and this counter separates calls within one, from whatever
// thread.
std::atomic<unsigned> temp_counter{0};

// Returns false so that a caller can set the reason and leave in one statement.
struct Failure {
    std::string& reason;
    bool operator()(int error) const
    {
        reason = std::strerror(error);
        return false;
    }
};

// Created with O_EXCL and 0666, so that the umask applies as for any new file and no
// file of another writer is ever taken over.
int create_temp(const std::string& folder, const std::string& name, std::string& temp)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Folder "/a/" and name "b" give a name such as "/a/.b.1234-0.tmp".
        temp = folder + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(temp_counter++) + ".tmp";
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name is worth another try; any other error goes back with errno intact.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool write_all(int fd, const uint8_t* bytes, size_t size)
{
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop advances by the count it returns.
        ssize_t done = ::write(fd, bytes, size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return false;
        bytes += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

// The rename itself reaches the disk only with its folder.
void sync_folder(const std::string& folder)
{
    // The file is already in place by now, so a failure here is not reported.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

// A link is written through: the file it names is replaced and the link stays. A link
// to nothing is replaced as a file would be.
std::string file_behind(const std::string& path)
{
    struct stat link;
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    // With a null buffer realpath allocates the result, which must be freed here.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return path;
    std::string target = resolved;
    std::free(resolved);
    return target;
}

}  // namespace

bool write_file_safely(const std::string& link_or_path, const uint8_t* bytes, size_t size, std::string& reason)
{
    Failure fail{reason};
    const std::string path = file_behind(link_or_path);
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty())
        return fail(EISDIR);
    struct stat old_file;
    bool replacing = ::stat(path.c_str(), &old_file) == 0;
    if (replacing && S_ISDIR(old_file.st_mode))
        return fail(EISDIR);

    std::string temp;
    int fd = create_temp(folder, name, temp);
    if (fd < 0)
        return fail(errno);
    // The chain stops at the first failure and leaves its errno. fchmod restores the old
    // permission bits, which the umask may have cut, and fsync comes before the rename so that the
    // target's name never refers to data still unwritten.
    bool written = write_all(fd, bytes, size) && (!replacing || ::fchmod(fd, old_file.st_mode & 07777) == 0) &&
                   ::fsync(fd) == 0;
    int error = errno;
    // The file is closed in either case, but a close error counts only when no earlier step
    // failed.
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && std::rename(temp.c_str(), path.c_str()) == 0) {
        sync_folder(folder);
        return true;
    }
    // Still true here means that the rename failed; its errno must be read before unlink can
    // change it.
    if (written)
        error = errno;
    ::unlink(temp.c_str());
    return fail(error);
}

bool path_exists(const std::string& path)
{
    struct stat info;
    return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

bool create_folders(const std::string& folder, std::string& reason)
{
    Failure fail{reason};
    size_t end = 0;
    // For "/a/b" the parts are "/a" and then "/a/b": searching from end + 1 skips the leading
    // slash. The last part, with end at npos, is the whole path.
    do {
        end = folder.find('/', end + 1);
        std::string part = folder.substr(0, end);
        struct stat info;
        // EEXIST from mkdir is accepted because another process may create the folder between the
        // two calls.
        if (::stat(part.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                return fail(ENOTDIR);
        } else if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            return fail(errno);
        }
    } while (end != std::string::npos);
    return true;
}

#endif
