// Failures shown to the user by string-table number.
#pragma once

#include <string>

#include "base/string_table.h"

// Buffer sizes, terminator included, of a box's caption and text and of the title.
constexpr int caption_buffer_size = 40;
constexpr int text_buffer_size = 80;

// The text of a string-table entry, cut to buffer_size - 1 characters; empty for an
// unknown id.
std::string load_string(int id, int buffer_size);

// Shows the message under the warning caption and returns.
void report_warning(int id);
// Shows a text of its own (one that names a file) under the warning caption.
void report_warning_text(const std::string& text);
// Shows the message under the fatal caption, posts a close request to the main window
// and returns to the caller, which goes on with its own work.
void report_fatal(int id);
