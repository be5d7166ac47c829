// Where the running program's own file is.
#pragma once

#include <string>

// The executable's full path as the system gives it (on Windows in the active code
// page, UTF-8 by the manifest); empty when the system does not tell.
std::string executable_path();
