/*
 * Reads a snapshot through a POSIX descriptor. Opening gives either a regular file ready to read
 * or a closed one carrying the reason. Reads move through the file in order until its end or an
 * error sets at_end, after which they return 0 and leave the destination alone.
 */
#ifndef _WIN32

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "snapshot/snapshot_file.h"

// O_NONBLOCK so that a FIFO without a writer cannot hang the open; anything but a
// regular file (directory, FIFO, socket, device) counts as a file that cannot be opened.
SnapshotFile open_snapshot(const std::string& path)
{
    SnapshotFile file;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        file.failure = std::strerror(errno);
        return file;
    }
    struct stat info;
    // Tested on the open descriptor, so the file checked is the file read.
    if (::fstat(fd, &info) != 0)
        file.failure = std::strerror(errno);
    else if (S_ISDIR(info.st_mode))
        file.failure = std::strerror(EISDIR);
    else if (!S_ISREG(info.st_mode))
        file.failure = "not a regular file";
    if (!file.failure.empty()) {
        ::close(fd);
        return file;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file.handle = fd;
    file.at_end = false;
    return file;
}

bool snapshot_file_opened(const SnapshotFile& file) { return file.handle >= 0; }

size_t read_into(SnapshotFile& file, uint8_t* destination, size_t size)
{
    size_t done = 0;
    while (!file.at_end && done < size) {
        // A read may return less than asked: 4096 of 16384 bytes leaves 12288 to ask for at offset
        // 4096.
        ssize_t got = ::read(static_cast<int>(file.handle), destination + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        // The end of the file and a read error stop here alike; the caller sees only a short
        // count.
        if (got <= 0) {
            file.at_end = true;
            break;
        }
        done += static_cast<size_t>(got);
    }
    return done;
}

void close_snapshot(SnapshotFile& file)
{
    if (file.handle >= 0)
        ::close(static_cast<int>(file.handle));
    // A second close finds -1 and does nothing.
    file.handle = -1;
    file.at_end = true;
}

#endif
