// The frame thread (absolute deadlines on the steady clock) and the presentation tick
// on the window thread. With MO5_FRAME_LOG set, the start of every frame is recorded
// and written to that file when the thread stops.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <glib-unix.h>

#include "base/platform.h"
#include "host/events.h"
#include "host/gtk/gtk_shell.h"

namespace {

using Clock = std::chrono::steady_clock;

struct FrameTimer {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;                 // under mutex
    std::atomic<bool> finished{false};  // the thread has left its loop
};
FrameTimer frame_timer;

// Two hours at 50 frames a second; later frames are not recorded.
constexpr size_t frame_log_capacity = 360000;

struct FrameLog {
    std::string path;
    std::vector<int64_t> start_us;  // filled by the frame thread, read after the join
};
FrameLog frame_log;

guint present_source = 0;

// The present tick's wake from another thread: a count on an eventfd, which the
// window thread's main loop watches. Made with the first present timer, kept for the
// process's life (a frame thread may wake it at any moment).
std::atomic<int> present_wake_fd{-1};

void record_frame_start()
{
    if (frame_log.start_us.size() < frame_log.start_us.capacity()) {
        auto now = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch());
        frame_log.start_us.push_back(now.count());
    }
}

void write_frame_log()
{
    if (frame_log.path.empty())
        return;
    FILE* file = std::fopen(frame_log.path.c_str(), "w");
    if (file == nullptr) {
        std::fprintf(stderr, "mo5: %s: cannot write the frame log\n", frame_log.path.c_str());
        return;
    }
    for (int64_t start : frame_log.start_us)
        std::fprintf(file, "%lld\n", static_cast<long long>(start));
    std::fclose(file);
}

// The Windows timer thread runs its callbacks at a high priority. Here the lowest
// real-time priority, where the system allows it (root, or an rtprio limit), keeps the
// frames on time on a busy host; elsewhere the thread stays as it is.
void raise_frame_thread_priority()
{
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
}

// A frame longer than the period would keep a real-time thread busy without a pause:
// then the thread goes back to the ordinary scheduling.
void lower_frame_thread_priority()
{
    sched_param param{};
    pthread_setschedparam(pthread_self(), SCHED_OTHER, &param);
}

// One call at a time on this thread. A frame that ends late starts the next at once,
// but after a stall longer than a period the deadlines start again from now: no burst
// of frames to catch up. A period of 0 runs the frames back to back (a stop is still
// seen between two), at the ordinary priority.
void run_frame_thread(Clock::duration period, void (*callback)())
{
    bool overrun = period == Clock::duration::zero();
    if (!overrun)
        raise_frame_thread_priority();
    Clock::time_point deadline = Clock::now() + period;
    std::unique_lock<std::mutex> lock(frame_timer.mutex);
    for (;;) {
        if (frame_timer.wake.wait_until(lock, deadline, [] { return frame_timer.stop; }))
            break;
        lock.unlock();
        Clock::time_point start = Clock::now();
        if (!close_request_posted()) {  // the program is closing: no further frame
            if (!frame_log.path.empty())
                record_frame_start();
            callback();
        }
        lock.lock();
        Clock::time_point now = Clock::now();
        if (!overrun && now - start > period) {
            overrun = true;
            lower_frame_thread_priority();
        }
        deadline += period;
        if (now - deadline > period)
            deadline = now;
    }
    frame_timer.finished.store(true, std::memory_order_release);
}

gboolean present_tick(gpointer)
{
    on_present_tick();
    return G_SOURCE_CONTINUE;
}

gboolean present_woken(gint fd, GIOCondition, gpointer)
{
    uint64_t wakes = 0;
    ssize_t taken = read(fd, &wakes, sizeof wakes);  // the count back to 0
    if (taken > 0 && present_source != 0)
        on_present_tick();
    return G_SOURCE_CONTINUE;
}

void watch_present_wakes()
{
    if (present_wake_fd.load(std::memory_order_relaxed) >= 0)
        return;
    int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd < 0)
        return;  // the present timer alone shows the frames
    // Allowed to recurse, so that GLib does not take the source's descriptor out of its
    // poll and put it back (a wake of the main loop of its own) at every dispatch.
    GSource* source = g_unix_fd_source_new(fd, G_IO_IN);
    g_source_set_callback(source, G_SOURCE_FUNC(present_woken), nullptr, nullptr);
    g_source_set_can_recurse(source, TRUE);
    g_source_attach(source, nullptr);
    g_source_unref(source);
    present_wake_fd.store(fd, std::memory_order_release);
}

}  // namespace

void platform_start_frame_timer(int period_ms, void (*callback)())
{
    if (frame_timer.thread.joinable())
        platform_stop_frame_timer();
    // A new speed starts the timer again: the log goes on.
    const char* log_path = std::getenv("MO5_FRAME_LOG");
    frame_log.path = log_path != nullptr ? log_path : "";
    if (!frame_log.path.empty())
        frame_log.start_us.reserve(frame_log_capacity);
    frame_timer.stop = false;
    frame_timer.finished.store(false);
    Clock::duration period = std::chrono::milliseconds(period_ms < 0 ? 0 : period_ms);
    frame_timer.thread = std::thread(run_frame_thread, period, callback);
}

// A running frame may be waiting for the window thread to show its message box: the
// window thread's events keep flowing until the frame has ended.
void platform_stop_frame_timer()
{
    if (!frame_timer.thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(frame_timer.mutex);
        frame_timer.stop = true;
    }
    frame_timer.wake.notify_all();
    while (!frame_timer.finished.load(std::memory_order_acquire))
        platform_run_pending_events();
    frame_timer.thread.join();
    write_frame_log();
}

void platform_start_present_timer(int period_ms)
{
    platform_stop_present_timer();
    watch_present_wakes();
    present_source = g_timeout_add(static_cast<guint>(period_ms < 1 ? 1 : period_ms), present_tick, nullptr);
}

void platform_stop_present_timer()
{
    if (present_source != 0)
        g_source_remove(present_source);
    present_source = 0;
}

void platform_wake_present_tick()
{
    int fd = present_wake_fd.load(std::memory_order_acquire);
    uint64_t one = 1;
    if (fd >= 0) {
        ssize_t written = write(fd, &one, sizeof one);  // fails only with the count full
        static_cast<void>(written);
    }
}
