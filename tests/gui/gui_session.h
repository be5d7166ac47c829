// Joins the X session that the ctest fixture started (tests/gui/gui-session).
#pragma once

#include <string>

enum class SessionState { ready, unavailable, broken };

// Reads the session file and takes its DISPLAY, bus address and runtime directory into
// this process's environment. unavailable: Xvfb is not installed (the
// message says so); broken: the session should be there and is not.
SessionState join_gui_session(const std::string& path, std::string& message);
