/*
 * Runs xdotool as a child process with a five-second timeout, reading window ids from its output
 * and confirming focus through the tests' own X connection.
 */
#include "xdotool.h"

#include <sstream>
#include <string>

#include "child_process.h"

namespace {

constexpr std::chrono::seconds xdotool_timeout{5};

}  // namespace

std::vector<XWindowId> visible_windows_of(pid_t pid)
{
    CommandResult found =
        run_command({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)}, xdotool_timeout);
    std::vector<XWindowId> windows;
    std::istringstream lines(found.out);
    XWindowId window = 0;
    while (lines >> window)
        windows.push_back(window);
    return windows;
}

bool focus_window(XWindowId window)
{
    CommandResult focused = run_command({"xdotool", "windowfocus", "--sync", std::to_string(window)}, xdotool_timeout);
    // Exit status 0 is not enough: the server must also name this window as focused.
    return focused.exit_code == 0 && x_input_focus() == window;
}
