// The sample stream as a WAV file: RIFF/WAVE, PCM, 22050 Hz, unsigned 8-bit, mono.
// Samples are appended as the frames store them; the sizes in the header are filled
// in when the stream ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr uint32_t wav_sample_rate = 22050;
constexpr long wav_header_size = 44;

struct WavWriter {
    FILE* file = nullptr;
    uint32_t sample_count = 0;
};

// Writes a header with empty sizes; false on a write error.
bool wav_begin(WavWriter& wav, FILE* file);
bool wav_append(WavWriter& wav, const uint8_t* samples, size_t count);
// Pads the data to an even length, as RIFF chunks require, and writes the sizes.
bool wav_finish(WavWriter& wav);
