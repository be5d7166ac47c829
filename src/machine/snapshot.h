// Restoring the machine from an MR5 snapshot.
#pragma once

#include <string>

// Runs the open-file dialog and loads the chosen file. 1: the dialog was cancelled and
// nothing changed; 0 otherwise, also after a file that could not be opened.
int load_snapshot();

// The load itself, from a path already chosen.
void load_snapshot_file(const std::string& path);
