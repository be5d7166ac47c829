// The assembled bytes laid out at their addresses: the 64 KB image, the colour plane
// and the four extra cartridge banks, each byte remembering the line that put it there.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "assembler.h"
#include "pass_state.h"
#include "program.h"

constexpr int64_t cart_bank_bytes = 16384;
constexpr int extra_bank_count = 4;

struct AssembledImage {
    std::vector<uint8_t> memory = std::vector<uint8_t>(0x10000, 0);
    std::vector<uint8_t> colour_plane = std::vector<uint8_t>(0x2000, 0);
    std::vector<uint8_t> banks = std::vector<uint8_t>(extra_bank_count * cart_bank_bytes, 0);
    // The line that assembled each byte, -1 where nothing was assembled.
    std::vector<int> memory_lines = std::vector<int>(0x10000, -1);
    std::vector<int> colour_lines = std::vector<int>(0x2000, -1);
    std::vector<int> bank_lines = std::vector<int>(extra_bank_count * cart_bank_bytes, -1);
    int first_line_of[section_count] = {-1, -1, -1, -1, -1, -1};  // first line with bytes there
    std::optional<int64_t> first_address;  // of the first byte of the 64 KB image, in source order
    int64_t lowest = 0x10000, highest = -1;  // assembled addresses of the 64 KB image
};

// False with errors for bytes outside their section or on top of earlier bytes.
bool lay_out_image(const Program& program, const Assembly& assembly, AssembledImage& image,
                   std::vector<AsmError>& errors);
