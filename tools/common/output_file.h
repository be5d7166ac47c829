// An output file written under a temporary name in its own directory and renamed into
// place only when complete, so a failed or interrupted run leaves no partial file.
#pragma once

#include <cstdio>
#include <string>

struct OutputFile {
    std::string path;       // the final name
    std::string temp_path;  // where it is written meanwhile
    FILE* file = nullptr;
};

// Creates the temporary file now, which also proves the directory writable before any
// frame runs. False with a one-line message in error.
bool output_open(OutputFile& output, const std::string& path, std::string& error);
// Flushes the temporary file to the disk, closes it and renames it to the final name.
bool output_commit(OutputFile& output, std::string& error);
// Closes and removes the temporary file; nothing is left behind.
void output_discard(OutputFile& output);

// Removes every open temporary file when the run is interrupted (SIGINT, SIGTERM, SIGHUP).
void install_output_cleanup_on_signals();
