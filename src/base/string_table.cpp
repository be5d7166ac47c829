/*
 * Keeps the program's texts in a constant array and finds one by its number with a linear search.
 */
#include "base/string_table.h"

namespace {

struct StringEntry {
    int id;
    const char* text;
};

constexpr StringEntry string_table[] = {
    {string_title, " Tarvik Pelvan Edition 2.1 - https://mo5.example.org"},
    {string_warning_caption, " Tarvik - Warning"},
    {string_fatal_caption, " Tarvik - Fatal error"},
    {string_window_registration_failed, "Window registration failed"},
    {string_window_creation_failed, "Window creation failed"},
    {string_frame_buffer_failed, "CreateDIBSection Failed"},
    {string_paint_error, "Paint error"},
    {string_audio_open_failed, "Audio device open failed"},
    {string_file_open_error, "MR5 file open error"},
    {string_invalid_opcode, "Invalid 6809 operation code"},
    {string_joystick_failed, "Can't initialize joystick"},
};

}  // namespace

const char* string_table_entry(int id)
{
    // The entries need no particular order; if an id appeared twice, the first would win.
    for (const StringEntry& entry : string_table)
        if (entry.id == id)
            return entry.text;
    // load_string relies on this null to return an empty string for an unknown id.
    return nullptr;
}
