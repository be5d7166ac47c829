// Checks made before a run starts, so that a bad path fails at once with a clear
// message instead of inside the loader or after a long run.
#pragma once

#include <string>

// The file exists, is a regular file and can be opened for reading.
bool check_readable_file(const std::string& path, const std::string& what, std::string& error);
