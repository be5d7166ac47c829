// The two timers on the page's one thread. The frame timer wakes for each frame's
// absolute deadline (a frame never overlaps itself: it runs inside one wake); the
// presentation tick is an interval. While the page holds the machine (tab hidden, file
// picker open) no frame runs, and the deadlines start again from the moment it lets go.
// A ?bench=N run takes the frame timer's place: N frames flat out, in slices that let
// the page present meanwhile.
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include "base/platform.h"
#include "base/shared_state.h"
#include "host/events.h"
#include "host/web/frame_schedule.h"
#include "host/web/web_shell.h"
#include "timing/frame_runner.h"

namespace {

struct FrameTimer {
    void (*callback)() = nullptr;
    bool running = false;
    double period_ms = 20;
    double deadline_ms = 0;
    long wake_id = 0;  // the pending wake, 0 for none
};
FrameTimer frame_timer;

bool holds[2] = {false, false};  // by PageHold

// The start of every frame run on the page's clock (ms since the page's navigation),
// the latest frame_log_size of them: the page's figures read them.
constexpr uint32_t frame_log_size = 4096;
struct FrameLog {
    double start_ms[frame_log_size];
    uint32_t count = 0;
    double first_machine_frame_ms = -1;  // the first frame that ran a loaded machine
};
FrameLog frame_log;

struct Bench {
    uint32_t remaining = 0;
    uint32_t frames = 0;
    double seconds = 0;
    double instructions = 0;
};
Bench bench;
constexpr double bench_slice_ms = 50;

long present_interval_id = 0;

void run_frame_now(double now)
{
    if (close_request_posted())
        return;  // the program is closing: no further frame
    frame_log.start_ms[frame_log.count % frame_log_size] = now;
    ++frame_log.count;
    if (frame_log.first_machine_frame_ms < 0 && !emulation_busy())
        frame_log.first_machine_frame_ms = now;
    poll_gamepads();
    frame_timer.callback();
}

void schedule_wake(double delay_ms);

void run_bench_slice()
{
    double start = emscripten_get_now();
    double now = start;
    while (bench.remaining > 0 && now - start < bench_slice_ms && !close_request_posted()) {
        frame_timer.callback();
        bench.instructions += instruction_count;
        ++bench.frames;
        --bench.remaining;
        now = emscripten_get_now();
    }
    bench.seconds += (now - start) / 1000.0;
    if (bench.remaining == 0 || close_request_posted()) {
        bench.remaining = 0;
        mo5_js_bench_done(bench.frames, bench.seconds, bench.instructions);
        frame_timer.deadline_ms = emscripten_get_now() + frame_timer.period_ms;
    }
}

void wake(void*)
{
    frame_timer.wake_id = 0;
    if (!frame_timer.running || page_held())
        return;
    if (bench.remaining > 0) {
        run_bench_slice();
        schedule_wake(0);
        return;
    }
    double now = emscripten_get_now();
    if (now >= frame_timer.deadline_ms) {
        run_frame_now(now);
        frame_timer.deadline_ms = next_frame_deadline(frame_timer.deadline_ms, emscripten_get_now(),
                                                      frame_timer.period_ms);
    }
    schedule_wake(frame_timer.deadline_ms - emscripten_get_now());
}

void schedule_wake(double delay_ms)
{
    if (frame_timer.wake_id != 0)
        emscripten_clear_timeout(frame_timer.wake_id);
    frame_timer.wake_id = emscripten_set_timeout(wake, delay_ms > 0 ? delay_ms : 0, nullptr);
}

void cancel_wake()
{
    if (frame_timer.wake_id != 0)
        emscripten_clear_timeout(frame_timer.wake_id);
    frame_timer.wake_id = 0;
}

void restart_deadlines()
{
    frame_timer.deadline_ms = emscripten_get_now() + frame_timer.period_ms;
    schedule_wake(frame_timer.period_ms);
}

void present_tick(void*) { on_present_tick(); }

}  // namespace

void set_page_hold(PageHold hold, bool on)
{
    bool was_held = page_held();
    holds[static_cast<int>(hold)] = on;
    if (page_held() != was_held) {
        if (page_held())
            cancel_wake();
        else if (frame_timer.running)
            restart_deadlines();
    }
    update_audio_running();
}

bool page_held() { return holds[0] || holds[1]; }

void platform_start_frame_timer(int period_ms, void (*callback)())
{
    frame_timer.callback = callback;
    frame_timer.period_ms = period_ms < 1 ? 1 : period_ms;
    frame_timer.running = true;
    if (!page_held())
        restart_deadlines();
}

// A frame runs inside one wake of this thread: none is running when this is called.
void platform_stop_frame_timer()
{
    frame_timer.running = false;
    cancel_wake();
}

void platform_start_present_timer(int period_ms)
{
    platform_stop_present_timer();
    present_interval_id = emscripten_set_interval(present_tick, period_ms < 1 ? 1 : period_ms, nullptr);
}

void platform_stop_present_timer()
{
    if (present_interval_id != 0)
        emscripten_clear_interval(present_interval_id);
    present_interval_id = 0;
}

// The page's one thread hands a frame over at the end of its wake: it is shown at once.
void platform_wake_present_tick()
{
    if (present_interval_id != 0)
        on_present_tick();
}

// --- the page's figures and ?bench=N ---------------------------------------------------

extern "C" EMSCRIPTEN_KEEPALIVE uint32_t web_frames_run() { return frame_log.count; }

// The start of frame n (from 0) while the log still holds it, else -1.
extern "C" EMSCRIPTEN_KEEPALIVE double web_frame_start(uint32_t n)
{
    if (n >= frame_log.count || frame_log.count - n > frame_log_size)
        return -1;
    return frame_log.start_ms[n % frame_log_size];
}

double first_machine_frame_ms() { return frame_log.first_machine_frame_ms; }

extern "C" EMSCRIPTEN_KEEPALIVE double web_first_machine_frame() { return first_machine_frame_ms(); }

extern "C" EMSCRIPTEN_KEEPALIVE void web_run_bench(uint32_t frames)
{
    if (frames == 0 || bench.remaining > 0)
        return;
    bench = Bench{};
    bench.remaining = frames;
    if (frame_timer.running && !page_held())
        schedule_wake(0);
}
