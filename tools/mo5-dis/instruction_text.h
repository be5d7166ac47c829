// A decoded instruction as Motorola source that mo5-asm assembles back to the same
// bytes: the forcing prefixes '<' and '>' wherever the assembler would otherwise pick
// another form, and FCB for bytes that are no instruction.
#pragma once

#include <string>

#include "address_names.h"
#include "decoder.h"

struct InstructionText {
    std::string mnemonic;  // "LDA", or "FCB"
    std::string operand;   // "#$12", "$2000", "main_loop", "$01"
};

// names: shown in place of the addresses that operand_address gives; may be null.
InstructionText instruction_text(const DecodedInstruction& instruction, const AddressNames* names);

// "LDA     #$12": the mnemonic padded to 8 columns, then the operand.
std::string instruction_line(const DecodedInstruction& instruction, const AddressNames* names);

// "8E 20 00"
std::string instruction_bytes(const DecodedInstruction& instruction);

// "$1F" and "$C000"
std::string hex_text(uint32_t value, int digits);
