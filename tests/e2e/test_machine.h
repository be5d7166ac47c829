// Snapshots for the end-to-end tests: a hand-assembled program at 0xC000 in the
// internal ROM, vectors pointing at an RTI, PIA data registers selected, I set.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "mr5_fixture.h"

constexpr uint16_t test_program_start = 0xC000;
constexpr uint16_t test_rti_address = 0xEFF0;
constexpr uint16_t test_stack = 0x9F00;

inline void put_big_endian_word(std::vector<uint8_t>& memory, uint16_t address, uint16_t value)
{
    memory[address] = static_cast<uint8_t>(value >> 8);
    memory[address + 1] = static_cast<uint8_t>(value);
}

inline Mr5Image program_image(const std::vector<uint8_t>& code)
{
    Mr5Image image;
    std::copy(code.begin(), code.end(), image.memory.begin() + test_program_start);
    image.memory[test_rti_address] = 0x3B;  // RTI
    for (uint16_t vector = 0xFFF2; vector < 0xFFFE; vector += 2)
        put_big_endian_word(image.memory, vector, test_rti_address);
    put_big_endian_word(image.memory, 0xFFFE, test_program_start);
    // Data registers, not data-direction registers, at the port addresses.
    for (uint16_t control : {0xA7C2, 0xA7C3, 0xA7CE, 0xA7CF})
        image.memory[control] = 0x04;
    image.registers.cc = 0x50;  // I and F set: the end-of-frame IRQ is ignored
    image.registers.s = test_stack;
    image.registers.pc = test_program_start;
    return image;
}

// Writes the snapshot as NAME in the directory and returns its path.
inline std::string write_snapshot(const TempDir& dir, const Mr5Image& image, const std::string& name = "test.mr5")
{
    return dir.write(name, mr5_bytes(image));
}

inline std::string write_text(const TempDir& dir, const std::string& name, const std::string& text)
{
    return dir.write(name, std::vector<uint8_t>(text.begin(), text.end()));
}
