#include "audio/audio_output.h"

#include "base/platform.h"
#include "base/reports.h"
#include "base/shared_state.h"

namespace {
bool device_open = false;
}  // namespace

void open_audio()
{
    for (uint32_t i = 0; i < sample_ring_size; ++i)
        store_sample(i, 0);
    device_open = platform_open_audio(sample_ring.samples, sample_ring_size);
    if (!device_open)
        report_warning(string_audio_open_failed);
}

// Puts the writer 2048 samples ahead of the pass now starting at 0. A writer still
// behind that point leaves a gap, filled with the current level; one far ahead has
// wrapped in the old pass. The frame runner may store meanwhile: a sample lost or
// written twice is accepted, and only 2048 is ever stored here.
void audio_buffer_done()
{
    uint32_t index = sample_ring.write_index.load(std::memory_order_relaxed);
    if (index > audio_wrapped_above)
        index = 0;
    if (index < audio_lead) {
        uint8_t level = current_sound_level();
        for (uint32_t i = index; i < audio_lead; ++i)
            store_sample(i, level);
    }
    sample_ring.write_index.store(audio_lead, std::memory_order_relaxed);
}

void pause_audio()
{
    if (device_open)
        platform_pause_audio();
}

void restart_audio()
{
    if (device_open)
        platform_restart_audio();
}

bool audio_device_open() { return device_open; }

void reset_audio_output() { device_open = false; }
