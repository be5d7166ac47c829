// Small text files of the user's (settings, the desktop's folder list), read whole.
#pragma once

#include <cstddef>
#include <string>

enum class TextFileRead { read, missing, unreadable };

// At most `limit` bytes of the file into text; `cut` tells that the file holds more.
// Only a regular file is read, and the open never waits (a FIFO counts as unreadable).
TextFileRead read_text_file(const std::string& path, size_t limit, std::string& text, bool& cut);
