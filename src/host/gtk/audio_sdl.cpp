// The sound: the ring played as it is, 22050 Hz, unsigned 8-bit, mono, through SDL's
// callback. Each time the play position wraps to 0 the window thread is told, as the
// Windows device tells it that a pass has been played.
#include <SDL.h>
#include <atomic>

#include "base/platform.h"
#include "host/events.h"
#include "host/gtk/gtk_shell.h"

namespace {

constexpr int sample_rate = 22050;
// About 23 ms: the device's own latency, on top of the ring's lead of 2048 samples.
constexpr Uint16 device_buffer_samples = 512;

SDL_AudioDeviceID device = 0;
const uint8_t* ring = nullptr;
uint32_t ring_size = 0;
uint32_t play_position = 0;  // the audio thread's alone

gboolean deliver_pass_done(gpointer)
{
    on_audio_pass_done();
    return G_SOURCE_REMOVE;
}

// The frame runner stores into the ring meanwhile: each sample is read whole.
uint8_t ring_sample(uint32_t index)
{
    return std::atomic_ref<uint8_t>(const_cast<uint8_t&>(ring[index])).load(std::memory_order_relaxed);
}

void SDLCALL fill_device_buffer(void*, Uint8* stream, int length)
{
    for (int i = 0; i < length; ++i) {
        stream[i] = ring_sample(play_position);
        if (++play_position == ring_size) {
            play_position = 0;
            g_idle_add_full(G_PRIORITY_DEFAULT, deliver_pass_done, nullptr, nullptr);
        }
    }
}

}  // namespace

bool platform_open_audio(const uint8_t* samples, uint32_t size)
{
    if (samples == nullptr || size == 0 || !start_sdl_subsystem(SDL_INIT_AUDIO))
        return false;
    ring = samples;
    ring_size = size;
    play_position = 0;
    SDL_AudioSpec wanted{};
    wanted.freq = sample_rate;
    wanted.format = AUDIO_U8;
    wanted.channels = 1;
    wanted.samples = device_buffer_samples;
    wanted.callback = fill_device_buffer;
    SDL_AudioSpec obtained{};
    // No change allowed: SDL converts to whatever the device plays.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0)
        return false;
    SDL_PauseAudioDevice(device, 0);  // plays from now on, the cleared ring before any load
    return true;
}

void platform_pause_audio()
{
    if (device != 0)
        SDL_PauseAudioDevice(device, 1);
}

void platform_restart_audio()
{
    if (device != 0)
        SDL_PauseAudioDevice(device, 0);
}
