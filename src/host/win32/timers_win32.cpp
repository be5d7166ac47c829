// The two timers: the multimedia timer that calls frame_tick on its own thread (or,
// for frames back to back, a thread of ours that calls it in a loop), and window
// timer 1, whose WM_TIMER presents the picture.
#include <atomic>
#include <thread>

#include "base/platform.h"
#include "host/events.h"
#include "host/win32/win32_shell.h"

namespace {

constexpr UINT timer_resolution_ms = 2;
constexpr UINT_PTR present_timer_id = 1;

UINT frame_timer_id = 0;
std::thread back_to_back_thread;
void (*frame_callback)() = nullptr;

// A callback that began before the stop sees the flag cleared or is counted: the stop
// waits for the counted ones, and none runs a frame after it.
std::atomic<bool> frame_timer_running{false};
std::atomic<int> callbacks_in_progress{0};
std::atomic<bool> present_timer_running{false};  // a wake's message presents only then

void CALLBACK on_frame_timer(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR)
{
    callbacks_in_progress.fetch_add(1);
    if (frame_timer_running.load())
        frame_callback();
    callbacks_in_progress.fetch_sub(1);
}

void run_back_to_back()
{
    while (frame_timer_running.load())
        frame_callback();
}

}  // namespace

// The platform calls one timer's callbacks one at a time, on its timer thread. The
// multimedia timer has no period 0: frames back to back run on a thread of their own.
void platform_start_frame_timer(int period_ms, void (*callback)())
{
    frame_callback = callback;
    frame_timer_running.store(true);
    if (period_ms <= 0) {
        back_to_back_thread = std::thread(run_back_to_back);
        return;
    }
    timeBeginPeriod(1);
    frame_timer_id = timeSetEvent(static_cast<UINT>(period_ms), timer_resolution_ms, on_frame_timer, 0,
                                  TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
    if (frame_timer_id == 0)
        timeEndPeriod(1);  // no timer to stop later: the finer resolution goes now
}

// A running frame ends first. It never waits for this thread: its message box, if it
// shows one, runs on the timer thread itself.
void platform_stop_frame_timer()
{
    frame_timer_running.store(false);
    if (frame_timer_id != 0) {
        timeKillEvent(frame_timer_id);
        timeEndPeriod(1);
        frame_timer_id = 0;
    }
    if (back_to_back_thread.joinable())
        back_to_back_thread.join();
    while (callbacks_in_progress.load() != 0)
        Sleep(1);
}

void platform_start_present_timer(int period_ms)
{
    if (HWND window = main_window()) {
        SetTimer(window, present_timer_id, static_cast<UINT>(period_ms), nullptr);
        present_timer_running.store(true);
    }
}

void platform_stop_present_timer()
{
    present_timer_running.store(false);
    if (HWND window = main_window())
        KillTimer(window, present_timer_id);
}

void platform_wake_present_tick()
{
    if (HWND window = main_window())
        PostMessageA(window, present_wake_message, 0, 0);
}

void present_woken()
{
    if (present_timer_running.load())
        on_present_tick();
}
