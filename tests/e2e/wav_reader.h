// Splits a WAV file written by mo5-run into its header fields and samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WavFile {
    std::string riff, wave, fmt, data;  // the four chunk tags
    uint32_t riff_size = 0;
    uint32_t fmt_size = 0;
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t sample_rate = 0;
    uint32_t byte_rate = 0;
    uint16_t block_align = 0;
    uint16_t bits_per_sample = 0;
    uint32_t data_size = 0;
    std::vector<uint8_t> samples;  // data_size bytes after the header
    size_t file_size = 0;
};

inline uint32_t little_endian(const std::string& bytes, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// False when the file is shorter than the header or its data.
inline bool parse_wav(const std::string& bytes, WavFile& wav)
{
    if (bytes.size() < 44)
        return false;
    wav.file_size = bytes.size();
    wav.riff = bytes.substr(0, 4);
    wav.riff_size = little_endian(bytes, 4, 4);
    wav.wave = bytes.substr(8, 4);
    wav.fmt = bytes.substr(12, 4);
    wav.fmt_size = little_endian(bytes, 16, 4);
    wav.format = static_cast<uint16_t>(little_endian(bytes, 20, 2));
    wav.channels = static_cast<uint16_t>(little_endian(bytes, 22, 2));
    wav.sample_rate = little_endian(bytes, 24, 4);
    wav.byte_rate = little_endian(bytes, 28, 4);
    wav.block_align = static_cast<uint16_t>(little_endian(bytes, 32, 2));
    wav.bits_per_sample = static_cast<uint16_t>(little_endian(bytes, 34, 2));
    wav.data = bytes.substr(36, 4);
    wav.data_size = little_endian(bytes, 40, 4);
    if (bytes.size() < 44 + static_cast<size_t>(wav.data_size))
        return false;
    wav.samples.assign(bytes.begin() + 44, bytes.begin() + 44 + wav.data_size);
    return true;
}
