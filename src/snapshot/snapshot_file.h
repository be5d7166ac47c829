// The snapshot file as a plain sequence of bytes. Once a read meets the end (or the
// file could not be opened) every later read yields nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct SnapshotFile {
    intptr_t handle = -1;  // a file descriptor, or a Windows HANDLE
    bool at_end = true;
    std::string failure;   // why the open failed, in the system's words; empty once open
};

// Only an existing regular file opens; a directory, a FIFO, a socket or a device is a
// file that cannot be opened, and none of them can make the open wait.
SnapshotFile open_snapshot(const std::string& path);
bool snapshot_file_opened(const SnapshotFile& file);
// Fills what the file still holds of size bytes; the rest keeps its contents. The
// number of bytes read.
size_t read_into(SnapshotFile& file, uint8_t* destination, size_t size);
void close_snapshot(SnapshotFile& file);
