/*
 * Copies the session's variables from a file of NAME=value lines into this process's environment,
 * where X and D-Bus clients opened later, and child processes that inherit it, find them.
 */
#include "gui_session.h"

#include <cstdlib>
#include <fstream>

SessionState join_gui_session(const std::string& path, std::string& message)
{
    std::ifstream in(path);
    if (!in) {
        message = "no session file " + path + ": start one with tests/gui/gui-session (ctest does)";
        return SessionState::broken;
    }
    std::string line;
    bool display = false;
    while (std::getline(in, line)) {
        // Cut at the first equals sign only, as a bus address has its own: the value
        // unix:path=/tmp/bus stays whole.
        std::string::size_type equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string name = line.substr(0, equals);
        std::string value = line.substr(equals + 1);
        if (name == "MO5_GUI_UNAVAILABLE") {
            message = value;
            return SessionState::unavailable;
        }
        if (name == "DISPLAY" || name == "DBUS_SESSION_BUS_ADDRESS" || name == "XDG_RUNTIME_DIR")
            setenv(name.c_str(), value.c_str(), 1);
        display = display || name == "DISPLAY";
    }
    if (!display) {
        message = "session file " + path + " names no display";
        return SessionState::broken;
    }
    return SessionState::ready;
}
