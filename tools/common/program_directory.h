// Where the running tool's executable is, for the files installed beside it.
#pragma once

#include <string>

// The directory of the executable, ending in its separator; empty when the system
// does not tell.
std::string program_directory();
