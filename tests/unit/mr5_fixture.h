// Builds MR5 snapshot files for the tests: a memory image, the colour plane, the
// registers and any cartridge banks, written in a temporary directory.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

struct Mr5Registers {
    uint8_t a = 0, b = 0, cc = 0, dp = 0;
    uint16_t x = 0, y = 0, u = 0, s = 0, pc = 0;
};

struct Mr5Image {
    std::vector<uint8_t> memory = std::vector<uint8_t>(65536, 0);  // at the machine's addresses
    std::vector<uint8_t> colour_plane = std::vector<uint8_t>(8192, 0);
    Mr5Registers registers;
    // Appended after two filler bytes when not empty; how many the loader reads is up
    // to memory[0xA7CB] >> 5, which the test sets.
    std::vector<std::vector<uint8_t>> banks;
};

inline void mr5_push_word_low_first(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline std::vector<uint8_t> mr5_bytes(const Mr5Image& image)
{
    std::vector<uint8_t> out(image.memory);
    out.insert(out.end(), image.colour_plane.begin(), image.colour_plane.end());
    const Mr5Registers& r = image.registers;
    out.insert(out.end(), {r.a, r.b, r.cc, r.dp});
    for (uint16_t word : {r.x, r.y, r.u, r.s, r.pc})
        mr5_push_word_low_first(out, word);
    if (!image.banks.empty()) {
        out.insert(out.end(), {0xEE, 0xEE});
        for (const std::vector<uint8_t>& bank : image.banks)
            out.insert(out.end(), bank.begin(), bank.end());
    }
    return out;
}

// Distinct, address-dependent contents so that a byte landing in the wrong place shows.
inline Mr5Image patterned_image()
{
    Mr5Image image;
    for (size_t i = 0; i < image.memory.size(); ++i)
        image.memory[i] = static_cast<uint8_t>((i * 7 + (i >> 8)) & 0xFF);
    for (size_t i = 0; i < image.colour_plane.size(); ++i)
        image.colour_plane[i] = static_cast<uint8_t>((i * 13 + 5) & 0xFF);
    image.memory[0xA7CB] = 0x00;
    image.memory[0xA7C0] = 0x00;
    image.registers = {0x12, 0x34, 0x50, 0x61, 0x1122, 0x3344, 0x5566, 0x7788, 0x99AA};
    return image;
}

// A 16 KB cartridge bank.
inline std::vector<uint8_t> filled_bank(uint8_t seed)
{
    std::vector<uint8_t> bank(16384);
    for (size_t i = 0; i < bank.size(); ++i)
        bank[i] = static_cast<uint8_t>(seed + i * 3);
    return bank;
}

inline std::vector<uint8_t> file_bytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        uint8_t buffer[65536];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            bytes.insert(bytes.end(), buffer, buffer + got);
        std::fclose(f);
    }
    return bytes;
}

// A name in UTF-8 as the library's path, and back. The library's narrow strings are
// not UTF-8 on Windows (they are the C locale's code page there); the programs' are.
inline std::filesystem::path utf8_path(const std::string& name)
{
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

inline std::string utf8_string(const std::filesystem::path& path)
{
    std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// A fresh directory, removed with everything in it at the end of the test.
struct TempDir {
    std::filesystem::path path;

    // create_directory fails on a name that exists, so each directory is our own.
    TempDir()
    {
        std::filesystem::path base = std::filesystem::temp_directory_path();
        std::mt19937_64 random(std::random_device{}() ^ static_cast<uint64_t>(
                                   std::chrono::steady_clock::now().time_since_epoch().count()));
        for (int attempt = 0; attempt < 100 && path.empty(); ++attempt) {
            std::filesystem::path candidate = base / ("mo5-test-" + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error))
                path = candidate;
        }
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The name in UTF-8 (any bytes on POSIX).
    std::string file(const std::string& name) const { return utf8_string(path / utf8_path(name)); }

    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::string target = file(name);
        if (std::FILE* f = std::fopen(target.c_str(), "wb")) {
            if (!bytes.empty())
                std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return target;
    }
};
