// Restoring the machine from an MR5 snapshot.
#pragma once

#include <string>

// Runs the open-file dialog and loads the chosen file. 1: the dialog was cancelled and
// nothing changed; 0 otherwise, also after a file that could not be opened.
int load_snapshot();

// The load itself, from a path already chosen. A path that cannot be opened, or is
// not a regular file, is reported (2280) and the load goes on with nothing read.
void load_snapshot_file(const std::string& path);
