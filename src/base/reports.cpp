#include "base/reports.h"

#include <cstring>

#include "base/platform.h"
#include "base/string_table.h"

std::string load_string(int id, int buffer_size)
{
    const char* text = string_table_entry(id);
    if (text == nullptr || buffer_size < 1)
        return {};
    size_t length = std::strlen(text);
    size_t limit = static_cast<size_t>(buffer_size - 1);
    return std::string(text, length < limit ? length : limit);
}

// Each call builds its own caption and text, so reports from the window thread and
// the frame thread at the same time never mix.
void report_warning(int id)
{
    std::string caption = load_string(string_warning_caption, caption_buffer_size);
    std::string text = load_string(id, text_buffer_size);
    platform_message_box(caption, text, MessageKind::warning);
}

void report_warning_text(const std::string& text)
{
    platform_message_box(load_string(string_warning_caption, caption_buffer_size), text, MessageKind::warning);
}

void report_fatal(int id)
{
    std::string caption = load_string(string_fatal_caption, caption_buffer_size);
    std::string text = load_string(id, text_buffer_size);
    platform_message_box(caption, text, MessageKind::fatal);
    platform_post_close_request();
}
