// The two output formats: an MR5 snapshot, or the raw bytes of the 64 KB image.
#pragma once

#include <cstdint>
#include <vector>

#include "image.h"
#include "program.h"

struct SnapshotRegisters {
    uint8_t a = 0, b = 0, cc = 0x50, dp = 0;  // CC: I and F set, no interrupt until the program allows it
    uint16_t x = 0, y = 0, u = 0, s = 0, pc = 0;
};

constexpr uint16_t bank_register_address = 0xA7CB;

// The snapshot: the image, the colour plane, the registers (16-bit ones low byte first)
// and, with n extra banks, 2 filler bytes and the n banks. n is bits 5-7 of the byte at
// 0xA7CB: when the source assembles that byte it decides n (at least the banks the
// source fills, at most 4); otherwise the byte is set to announce the banks filled.
// False with errors for a wrong bank count and for bytes at 0xB000-0xBFFF of the image,
// which a snapshot does not carry.
bool build_mr5(AssembledImage& image, const SnapshotRegisters& registers,
               std::vector<uint8_t>& out, std::vector<AsmError>& errors);

// From the lowest to the highest address assembled, gaps as 0x00. False with an error
// when the source fills the colour plane or a bank, which a raw image cannot hold.
bool build_binary(const AssembledImage& image, std::vector<uint8_t>& out,
                  std::vector<AsmError>& errors);
