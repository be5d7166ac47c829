// The main window's title: the program's own (string 2000), " [paused]" at its end
// while the machine is paused, and a short note before that for a moment (the
// screenshot's file name).
#pragma once

#include <string>

void show_title_paused(bool paused);
// The note after the title for two seconds: " - NOTE".
void show_title_note(const std::string& note);
// On the presentation tick: the note goes once its time is over.
void expire_title_note();

// For reset_emulator: no note, not paused; nothing is sent to the window.
void reset_window_title();
