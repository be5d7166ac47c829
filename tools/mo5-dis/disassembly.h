// A range of memory as source that mo5-asm assembles back to the same bytes: one ORG,
// one line per instruction with its address and bytes in a comment, FCB for bytes that
// are no instruction, the vectors 0xFFF2-0xFFFF as FDB when the range holds them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "address_names.h"

struct DisassemblyRequest {
    const std::vector<uint8_t>* memory = nullptr;  // the 64 KB image
    uint32_t from = 0, to = 0;                     // inclusive, from <= to <= 0xFFFF
    // Labels for the targets of branches and jumps (L_C010) and the vectors' handlers
    // (reset, irq ...), the vectors read from the image when it holds them.
    bool labels = false;
    bool image_has_vectors = false;
    const AddressNames* symbols = nullptr;  // shown in place of addresses; may be null
    std::string title;                      // the comment line at the top
};

std::string disassemble_range(const DisassemblyRequest& request);
