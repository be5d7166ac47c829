// What the files of the web platform share: the page's own JavaScript
// (mo5_library.js), the page's state, and the pieces each file connects to the page.
#pragma once

#include <cstdint>

extern "C" {
// --- mo5_library.js ---------------------------------------------------------------
// The canvas (#screen) at the client size, the title, the File button, the file input
// and the drop on the page; false when the page has no canvas.
bool mo5_js_create_page(int width, int height, const char* title);
// Puts a width x height RGBA image on the canvas at its top-left corner.
void mo5_js_put_image(const uint8_t* rgba, int width, int height);
// Queues a modal dialog with one OK and returns at once; fatal marks the box's kind.
void mo5_js_show_box(const char* caption, const char* text, bool fatal);
// True while a dialog is shown or queued.
bool mo5_js_box_shown();
// The page tells that the machine has stopped and turns its File button off.
void mo5_js_show_stopped();
// Reads the page's address (?snapshot=URL, ?bench=N) and fetches the snapshot.
void mo5_js_start_page();
// The sound: a Web Audio graph playing the ring; run follows the wish of the moment,
// from the first key or click on (a page's sound needs a user gesture).
bool mo5_js_open_audio(const uint8_t* ring, uint32_t ring_size);
void mo5_js_run_audio(bool run);
void mo5_js_close_audio();
// A ?bench=N run has ended.
void mo5_js_bench_done(uint32_t frames, double seconds, double instructions);
}

// --- window_web.cpp -----------------------------------------------------------------
// True once a close request has been posted: no frame starts after it.
bool close_request_posted();
// True once platform_quit has run: the machine has stopped for good.
bool page_stopped();

// --- timers_web.cpp -----------------------------------------------------------------
// The page's own holds on the machine, beside the core's: while the tab is hidden and
// while the browser's file picker is open, no frame runs and no sound plays.
enum class PageHold { tab_hidden, file_picker };
void set_page_hold(PageHold hold, bool on);
bool page_held();
// The first frame that ran a loaded machine, on the page's clock (ms since navigation);
// -1 before it.
double first_machine_frame_ms();

// --- each file's part of the page ----------------------------------------------------
void connect_input();          // input_web.cpp: keyboard, mouse, focus
void poll_gamepads();          // gamepad_web.cpp: before each frame
void update_audio_running();   // audio_web.cpp: after any hold or pause changes
