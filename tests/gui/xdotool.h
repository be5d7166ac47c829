// Window search and focus through xdotool.
#pragma once

#include <sys/types.h>

#include <vector>

#include "x_client.h"

// The mapped top-level windows that the process has named as its own (_NET_WM_PID).
std::vector<XWindowId> visible_windows_of(pid_t pid);
// Gives the window the keyboard focus and waits until the server reports it there.
bool focus_window(XWindowId window);
