// Replacing a whole file so that it is either the old file or the new one, never a mix:
// the bytes go to a temporary file in the same folder, are flushed to the disk, and the
// temporary file is renamed over the target. Paths are the system's narrow names (on
// Windows those of the ...A calls), never converted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// True once the file at path holds the bytes. False with the system's reason in
// `reason` (a short phrase such as "No space left on device", without the file's name):
// then the file at path is as it was, byte for byte, and no temporary file is left.
// An existing file keeps its permissions (POSIX). The folder must exist.
bool write_file_safely(const std::string& path, const uint8_t* bytes, size_t size, std::string& reason);

// Anything by that name: a file, a folder, a link (even a broken one).
bool path_exists(const std::string& path);

// The folder and every missing folder above it. False with the system's reason.
bool create_folders(const std::string& folder, std::string& reason);
