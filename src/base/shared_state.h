// The small records shared between the frame runner and the window thread.
#pragma once

#include <atomic>
#include <cstdint>

constexpr uint32_t sample_ring_size = 8192;

// The current output level of the sound hardware, sampled by the frame runner.
extern std::atomic<uint8_t> sound_level;

struct SampleRing {
    uint8_t samples[sample_ring_size];  // accessed through atomic_ref: the audio device reads it
    std::atomic<uint32_t> write_index;
};
extern SampleRing sample_ring;

// The mouse as the light pen, in picture pixels (the window position divided by the
// zoom, border included).
struct LightPen {
    std::atomic<uint32_t> mouse_x;
    std::atomic<uint32_t> mouse_y;
    std::atomic<uint32_t> left_button;
};
extern LightPen light_pen;

// Instructions begun in the current frame; read by the timing register 0xA7E7.
extern int32_t instruction_count;
extern int32_t instructions_per_sample;

inline void store_sample(uint32_t index, uint8_t value)
{
    std::atomic_ref<uint8_t>(sample_ring.samples[index]).store(value, std::memory_order_relaxed);
}

inline uint8_t load_sample(uint32_t index)
{
    return std::atomic_ref<uint8_t>(sample_ring.samples[index]).load(std::memory_order_relaxed);
}

inline uint8_t current_sound_level() { return sound_level.load(std::memory_order_relaxed); }
inline void set_sound_level(uint8_t level) { sound_level.store(level, std::memory_order_relaxed); }
