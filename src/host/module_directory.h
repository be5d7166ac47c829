// The program's own directory: the working directory from start-up on, and where the
// open-file dialog starts.
#pragma once

#include <string>

// The directory of the program's own file, with its final separator ('/'; on Windows
// also '\\' or a drive's ':'); empty when the path has none.
std::string module_directory();
// Makes module_directory the working directory.
void enter_module_directory();
