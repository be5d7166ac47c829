#include "host/timers.h"

#include "base/platform.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "timing/frame_runner.h"

void start_timers()
{
    // Set before the timer starts: the frame thread reads it.
    instructions_per_sample = compute_instructions_per_sample(settings.speed_percent);
    platform_stop_frame_timer();
    platform_start_frame_timer(frame_period_ms(settings.speed_percent), frame_tick);
    platform_stop_present_timer();
    int refresh = settings.refresh_per_second < 1 ? 1 : settings.refresh_per_second;
    platform_start_present_timer(1000 / refresh);
}
