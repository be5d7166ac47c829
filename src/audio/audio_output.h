// The audio output over the platform's stream: the ring is played as it is, and at
// each pass boundary the frame runner's write position is moved to a fixed lead.
#pragma once

constexpr unsigned audio_lead = 2048;
constexpr unsigned audio_wrapped_above = 6144;

// Clears the ring and opens the stream; warns (2270) when there is no device.
void open_audio();
// A pass of the ring has been played; the next one is starting from position 0.
void audio_buffer_done();
// Pause and resume the stream; without a device they do nothing.
void pause_audio();
void restart_audio();
bool audio_device_open();
// For reset_emulator: no device, as before open_audio.
void reset_audio_output();
