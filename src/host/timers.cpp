#include "host/timers.h"

#include "base/platform.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "host/frame_hand_over.h"
#include "timing/frame_runner.h"

void start_timers()
{
    // Set before the timer starts: the frame thread reads it.
    instructions_per_sample = compute_instructions_per_sample(settings.speed_percent);
    platform_stop_frame_timer();
    int period = settings.unlimited_speed != 0 ? 0 : frame_period_ms(settings.speed_percent);
    platform_start_frame_timer(period, settings.smooth_picture != 0 ? frame_tick_handing_over : frame_tick);
    platform_stop_present_timer();
    int refresh = settings.refresh_per_second < 1 ? 1 : settings.refresh_per_second;
    platform_start_present_timer(settings.smooth_picture != 0 ? smooth_present_period_ms : 1000 / refresh);
}
