// The program's start: working directory, settings, main window, event loop.
#pragma once

// Returns the exit code (0, also after a window that could not be created).
int run_program();
