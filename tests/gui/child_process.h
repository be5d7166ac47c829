// Programs started by the GUI tests: the desktop program under test, and the small
// X tools. Output goes to files, so no pipe can fill and block the child.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

struct ChildProcess {
    pid_t pid = -1;
    bool exited = false;
    int exit_code = -1;  // -1: ended by a signal
};

// argv[0] is looked up in PATH. extra_env holds NAME=VALUE entries added to (or
// replacing in) this process's environment; a later entry replaces an earlier one.
ChildProcess start_child(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
                         const std::string& out_path, const std::string& err_path);
// True once the child has exited (exit code in child), false after the timeout.
bool wait_child(ChildProcess& child, std::chrono::milliseconds timeout);
// SIGTERM, then SIGKILL if it does not end within a moment; nothing if it has ended.
void stop_child(ChildProcess& child);

struct CommandResult {
    int exit_code = -1;  // -1: did not exit normally or timed out
    std::string out;
};

// Runs a short command to its end and returns what it printed on standard output.
CommandResult run_command(const std::vector<std::string>& argv, std::chrono::milliseconds timeout);

std::string read_whole_file(const std::string& path);
