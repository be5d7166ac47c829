// The platform layer without a display: everything is recorded, nothing is shown.
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include "base/executable_path.h"
#include "base/images_in_turn.h"
#include "base/platform.h"
#include "host/events.h"
#include "host/headless/headless_control.h"
#include "video/frame_buffer.h"

namespace {

// Holds one record in which two sets of functions meet: the headless_ hooks set answers and read
// results, the platform_ functions take the answers and note what the host asked for. The host is
// called back through on_close_request, on_picture_area_size, on_paint and on_audio_pass_done,
// each with state_mutex released, because the host may call platform_ functions that lock it
// again. The member initializers are the start state that headless_reset restores, so a new member
// needs a right default here and nothing more.
struct HeadlessState {
    // An entry without a value is a cancelled dialog, so a script can put a cancel between two
    // paths.
    std::deque<std::optional<std::string>> dialog_queue;
    int dialog_count = 0;
    std::string last_dialog_directory;
    std::deque<std::optional<std::string>> save_dialog_queue;
    int save_dialog_count = 0;
    std::string last_save_dialog_directory;
    std::string last_save_dialog_name;

    bool print_messages = false;
    std::vector<HeadlessMessage> messages;

    bool window_registration_succeeds = true;
    bool window_creation_succeeds = true;
    bool window_exists = false;
    std::string window_title;
    // Kept during full screen as the size to come back to; area_size chooses between this and the
    // monitor's.
    int client_width = 0;  // of the window, full screen or not
    int client_height = 0;
    bool full_screen = false;
    int monitor_width = 1024;
    int monitor_height = 768;
    bool menu_checked[command_count] = {};
    // Stored inverted, so that zero initialization means every item is enabled.
    bool menu_disabled[command_count] = {};
    // Counts every request ever posted, while pending_close_requests holds just those posted with
    // a window present and not yet delivered.
    int close_request_count = 0;
    int pending_close_requests = 0;
    bool quit_called = false;

    // No value means the real executable path; an empty string that was set still counts as an
    // override.
    std::optional<std::string> program_path;
    std::string current_directory;

    void (*pending_events_hook)() = nullptr;
    int pending_events_count = 0;

    bool frame_timer_running = false;
    int frame_timer_period_ms = 0;
    void (*frame_callback)() = nullptr;
    bool present_timer_running = false;
    int present_timer_period_ms = 0;

    // Each image needs its own initializer: an array entry without one would be an empty vector,
    // with no room for the copies and drawings that write frame_pixels words.
    std::vector<uint32_t> picture_images[most_images_in_turn] = {std::vector<uint32_t>(frame_pixels, 0),
                                                               std::vector<uint32_t>(frame_pixels, 0)};
    ImagesInTurn picture_turn{.count = 1};
    bool picture_pixels_offered = true;
    int picture_copy_count = 0;
    int present_wake_count = 0;
    HeadlessRows picture_copied_rows{0, 0};
    int repaint_request_count = 0;
    // True just while headless_expose runs on_paint; platform_paint_picture does nothing
    // otherwise.
    bool exposing = false;
    std::vector<uint32_t> window_picture = std::vector<uint32_t>(frame_pixels, 0);
    int paint_left = 0;
    int paint_top = 0;
    int paint_zoom_x = 0;
    int paint_zoom_y = 0;

    bool audio_available = true;
    bool audio_open = false;
    bool audio_paused = false;
    int audio_pause_count = 0;
    int audio_restart_count = 0;
    int audio_pass_count = 0;

    bool joystick_available[2] = {true, true};
};

// The frame thread may report while the caller reads: one lock over the record.
std::mutex state_mutex;
HeadlessState state;

// Returns by value on purpose: the copy is made before the lock guard is destroyed, so even a
// whole image is read under the lock. The field has to be a member of state, as the lock protects
// nothing else.
template <typename T>
T locked_copy(const T& field)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return field;
}


}  // namespace

// The result indexes the menu arrays directly, with no range check, so the command's value must
// lie from 0 to command_count - 1.
int command_index(Command command) { return static_cast<int>(command); }

// The size the picture area has now.
void area_size(int& width, int& height)
{
    // Reads state without locking; the caller must already hold state_mutex, which is not
    // recursive.
    width = state.full_screen ? state.monitor_width : state.client_width;
    height = state.full_screen ? state.monitor_height : state.client_height;
}

// --- control hooks ----------------------------------------------------------------

void headless_reset()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    // Assigning a fresh record also drops the hook, the frame callback and undelivered close
    // requests. It replaces the image vectors too, so a pointer obtained earlier from
    // platform_picture_pixels must not be used after this.
    state = HeadlessState{};
}

void headless_queue_dialog_path(const std::string& path)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.dialog_queue.emplace_back(path);
}

void headless_queue_dialog_cancel()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    // Adds an answer without a value. With a path, a cancel and a second path queued, the second
    // dialog returns nothing and the third gets the second path.
    state.dialog_queue.emplace_back(std::nullopt);
}

void headless_clear_dialog_queue()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.dialog_queue.clear();
}

int headless_dialog_count()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.dialog_count;
}

std::string headless_last_dialog_directory()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.last_dialog_directory;
}

void headless_queue_save_dialog_path(const std::string& path)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.save_dialog_queue.emplace_back(path);
}

void headless_queue_save_dialog_cancel()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.save_dialog_queue.emplace_back(std::nullopt);
}

int headless_save_dialog_count()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.save_dialog_count;
}

std::string headless_last_save_dialog_directory()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.last_save_dialog_directory;
}

std::string headless_last_save_dialog_name()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.last_save_dialog_name;
}

void headless_set_print_messages(bool on)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.print_messages = on;
}

std::vector<HeadlessMessage> headless_messages()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.messages;
}

void headless_clear_messages()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.messages.clear();
}

bool headless_fatal_reported()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    // There is no separate flag: the answer comes from the recorded boxes, which is why clearing
    // them also clears it.
    for (const HeadlessMessage& message : state.messages)
        if (message.kind == MessageKind::fatal)
            return true;
    return false;
}

void headless_set_window_registration_succeeds(bool ok)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.window_registration_succeeds = ok;
}

void headless_set_window_creation_succeeds(bool ok)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.window_creation_succeeds = ok;
}

bool headless_window_exists()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.window_exists;
}

std::string headless_window_title()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.window_title;
}

int headless_window_client_width()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    int width = 0, height = 0;
    area_size(width, height);
    return width;
}

int headless_window_client_height()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    int width = 0, height = 0;
    area_size(width, height);
    return height;
}

void headless_set_monitor_size(int width, int height)
{
    // Changes the record alone. In full screen the size getters show the new values at once, but
    // on_picture_area_size is not called.
    std::lock_guard<std::mutex> lock(state_mutex);
    state.monitor_width = width;
    state.monitor_height = height;
}

bool headless_full_screen()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.full_screen;
}

bool headless_menu_checked(Command command)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.menu_checked[command_index(command)];
}

bool headless_menu_enabled(Command command)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    // Undoes the inversion made by platform_set_menu_enabled.
    return !state.menu_disabled[command_index(command)];
}

int headless_close_request_count()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.close_request_count;
}

bool headless_close_requested() { return headless_close_request_count() > 0; }

// Delivers one request per round and looks at the record again before the next. A request posted
// by on_close_request itself is therefore delivered in the same call, and a platform_quit made
// there ends the loop. With three pending and a quit during the first, on_close_request runs once
// and two stay pending.
void headless_pump_events()
{
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(state_mutex);
            if (state.pending_close_requests == 0 || state.quit_called)
                return;
            // Taken off before the call, so that a nested pump from on_close_request does not
            // deliver the same request twice.
            --state.pending_close_requests;
        }
        // Runs after the inner block has released the lock; platform_quit or
        // platform_post_close_request called from here would otherwise block on it.
        on_close_request();
    }
}

bool headless_quit_called()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.quit_called;
}

void headless_set_pending_events_hook(void (*hook)())
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.pending_events_hook = hook;
}

int headless_pending_events_count()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.pending_events_count;
}

void headless_set_program_path(const std::string& path)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.program_path = path;
}

std::string headless_current_directory()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.current_directory;
}

bool headless_frame_timer_running()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.frame_timer_running;
}

int headless_frame_timer_period_ms()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.frame_timer_period_ms;
}

void (*headless_frame_callback())()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    // Stays set after platform_stop_frame_timer, so a caller that wants to respect the stop has to
    // ask headless_frame_timer_running as well.
    return state.frame_callback;
}

bool headless_present_timer_running()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.present_timer_running;
}

int headless_present_timer_period_ms()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.present_timer_period_ms;
}

std::vector<uint32_t> headless_picture_image()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    // The shown index and the image are read under one lock, so a turn to another image cannot
    // come between them.
    return state.picture_images[state.picture_turn.shown];
}
int headless_picture_copy_count() { return locked_copy(state.picture_copy_count); }
int headless_present_wake_count() { return locked_copy(state.present_wake_count); }
HeadlessRows headless_picture_copied_rows() { return locked_copy(state.picture_copied_rows); }
int headless_repaint_request_count() { return locked_copy(state.repaint_request_count); }

// Brackets on_paint with the exposing flag, which lets platform_paint_picture through. The lock is
// taken twice, once for each change of the flag, and is free during on_paint because the painting
// call needs it.
void headless_expose()
{
    {
        std::lock_guard<std::mutex> lock(state_mutex);
        state.exposing = true;
    }
    on_paint();
    std::lock_guard<std::mutex> lock(state_mutex);
    state.exposing = false;
}

std::vector<uint32_t> headless_window_picture() { return locked_copy(state.window_picture); }
int headless_paint_left() { return locked_copy(state.paint_left); }
int headless_paint_top() { return locked_copy(state.paint_top); }
int headless_paint_zoom_x() { return locked_copy(state.paint_zoom_x); }
int headless_paint_zoom_y() { return locked_copy(state.paint_zoom_y); }

void headless_set_audio_available(bool ok)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.audio_available = ok;
}

bool headless_audio_open()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.audio_open;
}

bool headless_audio_paused()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.audio_paused;
}

int headless_audio_pause_count()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.audio_pause_count;
}

int headless_audio_restart_count()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.audio_restart_count;
}

bool headless_finish_audio_pass()
{
    {
        std::lock_guard<std::mutex> lock(state_mutex);
        // A stream that is closed or paused plays nothing, so no pass is counted and the host is
        // not told.
        if (!state.audio_open || state.audio_paused)
            return false;
        // Counted before the callback, so on_audio_pass_done already sees the new number if it
        // asks for it.
        ++state.audio_pass_count;
    }
    on_audio_pass_done();
    return true;
}

int headless_audio_pass_count()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.audio_pass_count;
}

void headless_set_joystick_available(int joystick, bool ok)
{
    // Joysticks are numbered from 1 and the array from 0: joystick 2 is entry 1. Other numbers are
    // ignored, which keeps the index in range.
    if (joystick != 1 && joystick != 2)
        return;
    std::lock_guard<std::mutex> lock(state_mutex);
    state.joystick_available[joystick - 1] = ok;
}

// --- platform.h ---------------------------------------------------------------------

std::string platform_program_path()
{
    {
        std::lock_guard<std::mutex> lock(state_mutex);
        if (state.program_path)
            return *state.program_path;
    }
    // Reached when no override is set, with the lock already released.
    return executable_path();
}

void platform_change_directory(const std::string& directory)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.current_directory = directory;
}

bool platform_register_window_class()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.window_registration_succeeds;
}

bool platform_create_main_window(int client_width, int client_height, const std::string& title)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    // A refused creation leaves the record untouched: no window, and the earlier title and size
    // stay. The outcome set for the class registration plays no part here.
    if (!state.window_creation_succeeds)
        return false;
    state.window_exists = true;
    state.window_title = title;
    state.client_width = client_width;
    state.client_height = client_height;
    return true;
}

void platform_set_menu_check(Command command, bool checked)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.menu_checked[command_index(command)] = checked;
}

void platform_set_menu_enabled(Command command, bool enabled)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.menu_disabled[command_index(command)] = !enabled;
}

void platform_set_title(const std::string& title)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.window_title = title;
}

// The area's new size is reported at once, as a window procedure gets its WM_SIZE.
void platform_set_picture_area_size(int width, int height)
{
    int area_width = 0, area_height = 0;
    {
        std::lock_guard<std::mutex> lock(state_mutex);
        state.client_width = width;
        state.client_height = height;
        // The size is stored even when it is not reported. In full screen the area remains the
        // monitor's: with a 1024 x 768 monitor, setting 800 x 600 changes nothing visible, and
        // leaving full screen later reports 800 x 600.
        if (state.full_screen || !state.window_exists)
            return;
        area_size(area_width, area_height);
    }
    // Called with the lock released and with sizes copied while it was held, since the host may
    // call back into the platform from here.
    on_picture_area_size(area_width, area_height);
}

void platform_set_full_screen(bool on)
{
    int area_width = 0, area_height = 0;
    {
        std::lock_guard<std::mutex> lock(state_mutex);
        // Asking for the mode already in force, or having no window, changes and reports nothing,
        // so the host hears of real changes alone.
        if (state.full_screen == on || !state.window_exists)
            return;
        state.full_screen = on;
        // Has to follow the change of full_screen, which area_size reads: entering gives the
        // monitor's size, leaving gives the stored client size.
        area_size(area_width, area_height);
    }
    on_picture_area_size(area_width, area_height);
}

// Nothing arrives from outside: delivers the posted close requests and returns.
void platform_run_event_loop() { headless_pump_events(); }

void platform_post_close_request()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    ++state.close_request_count;
    // Without a window there is nobody to deliver to: the request is counted but will not reach
    // on_close_request, even if a window is created later.
    if (state.window_exists)
        ++state.pending_close_requests;
}

void platform_quit()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    // Stops headless_pump_events from delivering what is still pending. Creating a window again
    // does not clear it; headless_reset does.
    state.quit_called = true;
    // From here on, posted close requests are counted but no longer made pending.
    state.window_exists = false;
}

// Delivers no close requests, despite being a wait on the window thread; they stay pending until
// headless_pump_events or platform_run_event_loop.
void platform_run_pending_events()
{
    void (*hook)() = nullptr;
    {
        std::lock_guard<std::mutex> lock(state_mutex);
        ++state.pending_events_count;
        // Copied so that it can run without the lock; a hook may then use the headless_ functions
        // or wait for a thread that does.
        hook = state.pending_events_hook;
    }
    // With no hook the thread gives up its time slice, so a host that waits in a loop lets the
    // other thread get on.
    if (hook)
        hook();
    else
        std::this_thread::yield();
}

void platform_start_frame_timer(int period_ms, void (*callback)())
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.frame_timer_running = true;
    state.frame_timer_period_ms = period_ms;
    state.frame_callback = callback;
}

void platform_stop_frame_timer()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    // The period and the callback are kept, and can still be read after the stop.
    state.frame_timer_running = false;
}

void platform_start_present_timer(int period_ms)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.present_timer_running = true;
    state.present_timer_period_ms = period_ms;
}

void platform_stop_present_timer()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.present_timer_running = false;
}

void platform_wake_present_tick()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    ++state.present_wake_count;
}

// Takes the start of a whole image, not of the first row: the same offset applies to source and
// target. Rows 10 to 14 (first_row 10, row_count 5) are the words from 10 * frame_width up to, but
// not including, 15 * frame_width. The range is not checked, so it must lie within the image. A
// row_count of 0 copies nothing but still counts as a copy.
void platform_copy_picture(const uint32_t* pixels, int first_row, int row_count)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    std::copy(pixels + first_row * frame_width, pixels + (first_row + row_count) * frame_width,
              state.picture_images[state.picture_turn.shown].begin() + first_row * frame_width);
    // The rows went into the image already on show, so no turn is taken; the turn's bookkeeping
    // still has to learn of the change.
    overwrite_shown_image(state.picture_turn);
    ++state.picture_copy_count;
    state.picture_copied_rows = {first_row, row_count};
}

// First half of a drawing: hands out the next image, and platform_picture_drawn then shows it.
// Without an offer it returns null and sets held to 0, and the caller has to use
// platform_copy_picture instead. The lock covers the choice of the image, not the drawing that
// follows through the pointer.
uint32_t* platform_picture_pixels(int& held)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    held = 0;
    if (!state.picture_pixels_offered)
        return nullptr;
    held = held_by_next_image(state.picture_turn);
    return state.picture_images[next_image(state.picture_turn)].data();
}

void platform_picture_drawn(int first_row, int row_count)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    // Turns to the image that platform_picture_pixels gave, so it must come after the drawing is
    // complete and once per drawing.
    show_next_image(state.picture_turn);
    ++state.picture_copy_count;
    state.picture_copied_rows = {first_row, row_count};
}

void headless_offer_picture_pixels(int images)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.picture_pixels_offered = images > 0;
    // Kept between 1 and most_images_in_turn. For 0 the offer is off but the count is still 1, as
    // copies and paints go on needing a shown image.
    state.picture_turn.count = images < 1 ? 1 : images > most_images_in_turn ? most_images_in_turn : images;
}

void platform_repaint_picture()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    ++state.repaint_request_count;
}

void platform_paint_picture(int left, int top, int zoom_x, int zoom_y)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    if (!state.exposing)
        return;
    // Copies the whole shown image whatever the place and zoom, so a test can compare it with
    // headless_picture_image word for word.
    state.window_picture = state.picture_images[state.picture_turn.shown];
    state.paint_left = left;
    state.paint_top = top;
    state.paint_zoom_x = zoom_x;
    state.paint_zoom_y = zoom_y;
}

void platform_message_box(const std::string& caption, const std::string& text, MessageKind kind)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    state.messages.push_back({caption, text, kind});
    // Printed while the lock is held, so boxes reported by two threads at once come out as whole
    // lines, in the order recorded.
    if (state.print_messages)
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

std::optional<std::string> platform_open_file_dialog(const std::string& initial_directory)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    // The call and its directory are noted before the queue is looked at, so a cancelled dialog
    // counts too.
    ++state.dialog_count;
    state.last_dialog_directory = initial_directory;
    if (state.dialog_queue.empty())
        return std::nullopt;
    // Copied out before pop_front destroys the entry. The answer may itself hold no value, which
    // the host sees just as it sees an empty queue.
    std::optional<std::string> answer = state.dialog_queue.front();
    state.dialog_queue.pop_front();
    return answer;
}

std::optional<std::string> platform_save_file_dialog(const std::string& initial_directory,
                                                     const std::string& initial_name)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    ++state.save_dialog_count;
    state.last_save_dialog_directory = initial_directory;
    state.last_save_dialog_name = initial_name;
    // Uses its own queue: answers queued for the open-file dialog are not consumed here.
    if (state.save_dialog_queue.empty())
        return std::nullopt;
    std::optional<std::string> answer = state.save_dialog_queue.front();
    state.save_dialog_queue.pop_front();
    return answer;
}

bool platform_open_audio(const uint8_t*, uint32_t)
{
    std::lock_guard<std::mutex> lock(state_mutex);
    // A failed opening also closes a stream that was open before. The ring passed in is not looked
    // at, since nothing is played.
    state.audio_open = state.audio_available;
    // A newly opened stream runs at once, so headless_finish_audio_pass works without a restart
    // first; the pass, pause and restart counters carry on.
    state.audio_paused = false;
    return state.audio_open;
}

void platform_pause_audio()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    // Counts calls, not changes of state: pausing twice, or with no stream open, still adds one
    // each time.
    ++state.audio_pause_count;
    state.audio_paused = true;
}

void platform_restart_audio()
{
    std::lock_guard<std::mutex> lock(state_mutex);
    ++state.audio_restart_count;
    state.audio_paused = false;
}

bool platform_capture_joystick(int joystick)
{
    // A number other than 1 or 2 fails like a missing joystick, before it can be used as an index.
    if (joystick != 1 && joystick != 2)
        return false;
    std::lock_guard<std::mutex> lock(state_mutex);
    return state.joystick_available[joystick - 1];
}
