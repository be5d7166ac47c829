// The command line of the desktop programs (mo5 on Linux, mo5.exe on Windows), read the
// same way by both: mo5 [--zoom N] [--full-screen] [--speed PERCENT|unlimited] [--smooth]
// [SNAPSHOT.mr5].
#pragma once

#include <string>

// A command line that is refused ends the program with this status, before the window.
constexpr int refused_command_line_status = 2;

enum class DesktopAction { run, show_usage, refuse };

// The options of one run, each over the settings file's value without changing the
// file; 0 or false where the command line leaves the file's value.
struct DesktopOptions {
    int zoom = 0;           // 1..4
    int speed_percent = 0;  // 100, 200 or 400
    bool unlimited_speed = false;
    bool smooth_picture = false;
    bool full_screen = false;
};

struct DesktopCommandLine {
    DesktopAction action = DesktopAction::run;
    std::string snapshot_path;  // run: the snapshot named, as given; empty for none
    DesktopOptions options;     // run
    std::string message;        // refuse: one line, "mo5: ..."
    bool with_usage = false;    // refuse: the usage text belongs after the message
};

// argv[1..] of the program. A usage error names the option or operand at fault; a
// snapshot that cannot be opened gives "mo5: cannot open FILE: REASON", before any
// window, since the command line is the user's and not the File command's (whose
// dialog reports 2280). On Windows "/?" asks for the usage too.
DesktopCommandLine read_desktop_command_line(int argc, char** argv);

// For --help and after a usage error.
std::string desktop_usage_text();
