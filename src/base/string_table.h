// The program's string table: title, captions and messages by number.
#pragma once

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

// The full text of an entry, or nullptr for a number the table does not hold.
const char* string_table_entry(int id);
