// Failures shown to the user by string-table number.
#pragma once

#include <string>

constexpr int string_title = 2000;
constexpr int string_warning_caption = 2100;
constexpr int string_fatal_caption = 2120;
constexpr int string_window_registration_failed = 2220;
constexpr int string_window_creation_failed = 2230;
constexpr int string_frame_buffer_failed = 2250;
constexpr int string_paint_error = 2260;
constexpr int string_audio_open_failed = 2270;
constexpr int string_file_open_error = 2280;
constexpr int string_invalid_opcode = 2290;
constexpr int string_joystick_failed = 2360;

// Buffer sizes, terminator included, of a box's caption and text and of the title.
constexpr int caption_buffer_size = 40;
constexpr int text_buffer_size = 80;

// The text of a string-table entry, cut to buffer_size - 1 characters; empty for an
// unknown id.
std::string load_string(int id, int buffer_size);

// Shows the message under the warning caption and returns.
void report_warning(int id);
// Shows the message under the fatal caption, posts a close request to the main window
// and returns to the caller, which goes on with its own work.
void report_fatal(int id);
