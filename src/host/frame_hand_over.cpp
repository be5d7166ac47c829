#include "host/frame_hand_over.h"

#include <atomic>

#include "timing/frame_runner.h"
#include "video/frame_buffer.h"

namespace {

// Each buffer is a sequence lock of its own: its count is odd while the frame thread
// writes it. The frame thread writes the buffer that is not the newest, so a reader of
// the newest is overtaken only when two more frames end during its copy; it then sees
// the count changed and takes the newest again.
struct HandOverBuffer {
    std::atomic<uint32_t> sequence;
    uint32_t pixels[frame_pixels];  // through atomic_ref: both threads use them
};

struct FrameHandOver {
    HandOverBuffer buffers[2];
    std::atomic<int> newest{-1};        // -1 before the first frame
    std::atomic<uint32_t> handed{0};    // frames handed over so far
    uint32_t taken = 0;                 // the window thread's: the count at its last take
};
FrameHandOver hand_over;

constexpr int take_attempts = 4;

void hand_over_frame_buffer()
{
    int newest = hand_over.newest.load(std::memory_order_relaxed);
    HandOverBuffer& buffer = hand_over.buffers[newest == 0 ? 1 : 0];
    uint32_t sequence = buffer.sequence.load(std::memory_order_relaxed);
    buffer.sequence.store(sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    for (int i = 0; i < frame_pixels; ++i)
        std::atomic_ref<uint32_t>(buffer.pixels[i]).store(load_pixel(i), std::memory_order_relaxed);
    buffer.sequence.store(sequence + 2, std::memory_order_release);
    hand_over.newest.store(newest == 0 ? 1 : 0, std::memory_order_release);
    hand_over.handed.fetch_add(1, std::memory_order_release);
}

bool copy_whole(const HandOverBuffer& buffer, uint32_t* pixels)
{
    uint32_t before = buffer.sequence.load(std::memory_order_acquire);
    if (before % 2 != 0)
        return false;
    for (int i = 0; i < frame_pixels; ++i)
        pixels[i] = std::atomic_ref<const uint32_t>(buffer.pixels[i]).load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    return buffer.sequence.load(std::memory_order_relaxed) == before;
}

}  // namespace

void frame_tick_handing_over()
{
    if (!claim_frame_hold())
        return;
    run_frame(frame_budget);
    hand_over_frame_buffer();
    release_frame_hold();
}

bool take_handed_over_frame(uint32_t* pixels)
{
    uint32_t handed = hand_over.handed.load(std::memory_order_acquire);
    if (handed == hand_over.taken)
        return false;
    for (int attempt = 0; attempt < take_attempts; ++attempt) {
        int newest = hand_over.newest.load(std::memory_order_acquire);
        if (newest >= 0 && copy_whole(hand_over.buffers[newest], pixels)) {
            hand_over.taken = handed;
            return true;
        }
    }
    return false;  // overtaken every time (frames back to back): the next tick tries again
}

void reset_frame_hand_over()
{
    hand_over.newest.store(-1, std::memory_order_relaxed);
    hand_over.handed.store(0, std::memory_order_relaxed);
    hand_over.taken = 0;
}
