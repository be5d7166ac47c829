// The debugger's command lines from standard input: at a terminal with a prompt, and
// with line editing and history when mo5-run is built with libedit or readline; from a
// file or a pipe without either, each line echoed after the prompt so that the output
// reads as the session it was.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

// The next line without its end; nothing at the end of the input.
std::optional<std::string> read_command_line(const char* prompt, FILE* out);
