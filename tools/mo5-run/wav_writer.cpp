/*
 * Writes a WAV stream whose length is unknown at the start: wav_begin puts down a header for zero
 * samples, wav_append adds data and counts it, and wav_finish goes back to overwrite the header
 * with the final sizes. The file must therefore be seekable.
 */
#include "wav_writer.h"

#include <array>

namespace {

void put_u16(uint8_t* at, uint16_t value)
{
    // Shifts put the low byte first whatever the host's byte order, as RIFF requires.
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void put_u32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The array reference takes exactly four characters and their terminating zero, which is not
// copied.
void put_tag(uint8_t* at, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(tag[i]);
}

std::array<uint8_t, wav_header_size> header_for(uint32_t sample_count)
{
    constexpr uint16_t channels = 1;
    constexpr uint16_t bits_per_sample = 8;
    constexpr uint16_t block_align = channels * bits_per_sample / 8;
    // Rounds up to even: 3 samples give 4 here, so the RIFF size is 40 while the data size stays
    // 3.
    uint32_t padded = sample_count + (sample_count & 1);
    std::array<uint8_t, wav_header_size> h{};
    put_tag(&h[0], "RIFF");
    put_u32(&h[4], 36 + padded);  // everything after this field
    put_tag(&h[8], "WAVE");
    put_tag(&h[12], "fmt ");
    put_u32(&h[16], 16);
    put_u16(&h[20], 1);  // PCM
    put_u16(&h[22], channels);
    put_u32(&h[24], wav_sample_rate);
    put_u32(&h[28], wav_sample_rate * block_align);
    put_u16(&h[32], block_align);
    put_u16(&h[34], bits_per_sample);
    put_tag(&h[36], "data");
    put_u32(&h[40], sample_count);  // the pad byte is not part of the data
    return h;
}

bool write_all(FILE* file, const uint8_t* bytes, size_t count)
{
    return std::fwrite(bytes, 1, count, file) == count;
}

}  // namespace

bool wav_begin(WavWriter& wav, FILE* file)
{
    wav.file = file;
    wav.sample_count = 0;
    auto header = header_for(0);
    return write_all(file, header.data(), header.size());
}

bool wav_append(WavWriter& wav, const uint8_t* samples, size_t count)
{
    wav.sample_count += static_cast<uint32_t>(count);
    return write_all(wav.file, samples, count);
}

bool wav_finish(WavWriter& wav)
{
    if (wav.sample_count & 1) {
        const uint8_t pad = 0;
        if (!write_all(wav.file, &pad, 1))
            return false;
    }
    auto header = header_for(wav.sample_count);
    // The new header has the same length as the first one, so the samples behind it are untouched.
    return std::fseek(wav.file, 0, SEEK_SET) == 0 && write_all(wav.file, header.data(), header.size());
}
