#include "host/frame_hand_over.h"

#include <atomic>

#include "base/platform.h"
#include "machine/video_memory.h"
#include "timing/frame_runner.h"

namespace {

// The slot holds the index of the newest buffer handed over, with fresh_bit while the
// window thread has not taken it. The frame thread writes its own buffer, then
// exchanges it for the slot's; the window thread exchanges its own for a fresh slot's.
// The exchange orders each buffer's contents before its next owner's reads.
constexpr unsigned fresh_bit = 4;

struct FrameHandOver {
    alignas(64) ScreenMemory buffers[3];
    std::atomic<unsigned> slot{1};
    unsigned frame_thread_buffer = 0;   // the frame thread's
    unsigned window_thread_buffer = 2;  // the window thread's
    // A wake asked of the window thread and not yet answered by a take: at most one
    // is on its way, however fast the frames come.
    std::atomic<bool> wake_pending{false};
    bool wakes = false;  // set with the frame timer stopped
};
FrameHandOver hand_over;

void hand_over_screen_memory()
{
    // The frame thread is the only writer of video memory and of the frame buffer, and
    // holds the frame hold.
    copy_screen_memory(hand_over.buffers[hand_over.frame_thread_buffer]);
    unsigned previous = hand_over.slot.exchange(hand_over.frame_thread_buffer | fresh_bit, std::memory_order_acq_rel);
    hand_over.frame_thread_buffer = previous & ~fresh_bit;
}

}  // namespace

void frame_tick_handing_over()
{
    if (!claim_frame_hold())
        return;
    run_frame(frame_budget);
    hand_over_screen_memory();
    release_frame_hold();
    if (hand_over.wakes && !hand_over.wake_pending.exchange(true, std::memory_order_acq_rel))
        platform_wake_present_tick();
}

void wake_window_thread_for_frames(bool wake) { hand_over.wakes = wake; }

const ScreenMemory* take_handed_over_frame()
{
    // Before the look at the slot: a frame handed over after it wakes the window
    // thread again.
    hand_over.wake_pending.store(false, std::memory_order_seq_cst);
    if ((hand_over.slot.load(std::memory_order_relaxed) & fresh_bit) == 0)
        return nullptr;
    unsigned taken = hand_over.slot.exchange(hand_over.window_thread_buffer, std::memory_order_acq_rel);
    hand_over.window_thread_buffer = taken & ~fresh_bit;
    return &hand_over.buffers[hand_over.window_thread_buffer];
}

void reset_frame_hand_over()
{
    hand_over.slot.store(1, std::memory_order_relaxed);
    hand_over.frame_thread_buffer = 0;
    hand_over.window_thread_buffer = 2;
    hand_over.wake_pending.store(false, std::memory_order_relaxed);
}
