#include "host/timers.h"

#include <chrono>
#include <thread>

#include "base/platform.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "host/frame_hand_over.h"
#include "machine/video_memory.h"
#include "timing/frame_runner.h"

namespace {

// Set before the frame timer starts, read by its thread only.
void (*back_to_back_tick)() = frame_tick;

// Frames back to back, but a machine that is held (paused, or no snapshot yet) does
// not keep the frame thread spinning.
void run_back_to_back_frame()
{
    if (emulation_busy()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return;
    }
    back_to_back_tick();
}

}  // namespace

int smooth_present_period_ms()
{
    if (settings.unlimited_speed != 0)
        return 10;
    int refresh = settings.refresh_per_second < 1 ? 1 : settings.refresh_per_second;
    return 1000 / refresh;
}

void start_timers()
{
    // The frame thread reads it: set with the timer stopped (a running frame ends
    // first), before it starts again.
    platform_stop_frame_timer();
    // The smooth picture is drawn from the screen memory handed over: the frame thread
    // then draws no frame buffer of its own.
    draw_frame_buffer(settings.smooth_picture == 0);
    instructions_per_sample = compute_instructions_per_sample(settings.speed_percent);
    void (*tick)() = settings.smooth_picture != 0 ? frame_tick_handing_over : frame_tick;
    wake_window_thread_for_frames(settings.unlimited_speed == 0);
    if (settings.unlimited_speed != 0) {
        back_to_back_tick = tick;
        platform_start_frame_timer(0, run_back_to_back_frame);
    } else {
        platform_start_frame_timer(frame_period_ms(settings.speed_percent), tick);
    }
    platform_stop_present_timer();
    int refresh = settings.refresh_per_second < 1 ? 1 : settings.refresh_per_second;
    platform_start_present_timer(settings.smooth_picture != 0 ? smooth_present_period_ms() : 1000 / refresh);
}
