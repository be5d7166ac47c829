// The settings file of the desktop programs: the options a user changes from the menus
// (zoom, smooth picture, speed) and whether to warn of a missing joystick, one
// "name=value" line each:
//     zoom=2                    1, 2, 3 or 4
//     smooth_picture=0          0 or 1
//     speed=100                 100, 200, 400 or unlimited
//     warn_missing_joystick=1   0 or 1
// Blank lines, lines starting with # or ;, and [section] lines are passed over; spaces
// around the name and the value do not count. The file never stops the program: a line
// that cannot be read is skipped and the rest still applies.
//
// Command-line options override the file for one run without writing it: keep the
// file's values in a Settings of their own, change it and save it when the user
// changes an option from a menu, and apply the options to the live settings only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/settings.h"

struct SettingsLineProblem {
    int line;            // from 1
    std::string reason;  // "zoom must be 1, 2, 3 or 4, not \"9\""
};

// The values of the text's lines over `into`; the lines that cannot be read, in order,
// in problems. A later line of the same name wins.
void parse_settings_text(std::string_view text, Settings& into, std::vector<SettingsLineProblem>& problems);
// The file's text for the four options of `from`.
std::string settings_text(const Settings& from);

// settings_folder()/settings.ini, or "" when there is no settings folder.
std::string settings_file_path();

// The file's values over `into`. A missing file, or path "", changes nothing and says
// nothing; a file that cannot be read, or each line that cannot, is one line on
// standard error naming the file (and the line) and why.
void load_settings_file(const std::string& path, Settings& into);
// Writes the four options of `from` through write_file_safely, creating the folder
// first. False with the reason (the system's words); the old file is then unchanged.
bool save_settings_file(const std::string& path, const Settings& from, std::string& reason);
