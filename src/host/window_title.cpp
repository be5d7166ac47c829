/*
 * Rebuilds the title bar's text from the paused flag and the note, both held in one static state,
 * and sends it only when it differs from the last text sent. A note disappears only when
 * expire_title_note is called after its end time.
 */
#include "host/window_title.h"

#include <chrono>

#include "base/platform.h"
#include "base/reports.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto note_duration = std::chrono::seconds(2);

struct WindowTitle {
    bool paused = false;
    std::string note;
    Clock::time_point note_end;
    std::string shown;  // the text last sent, "" for the title the window was created with
};
WindowTitle title;

void show_title()
{
    std::string program_title = load_string(string_title, text_buffer_size);
    std::string text = program_title;
    if (!title.note.empty())
        text += " - " + title.note;
    if (title.paused)
        text += " [paused]";
    // Before anything is sent the window counts as showing the program title, so clearing a pause
    // that was never set sends nothing.
    if (text == (title.shown.empty() ? program_title : title.shown))
        return;
    title.shown = text;
    platform_set_title(text);
}

}  // namespace

void show_title_paused(bool paused)
{
    title.paused = paused;
    show_title();
}

void show_title_note(const std::string& note)
{
    title.note = note;
    title.note_end = Clock::now() + note_duration;
    show_title();
}

void expire_title_note()
{
    if (title.note.empty() || Clock::now() < title.note_end)
        return;
    title.note.clear();
    show_title();
}

void reset_window_title() { title = WindowTitle{}; }
