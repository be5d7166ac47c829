// The operand field of an instruction, taken apart once: its addressing mode, its
// registers and the text of its value, which each pass evaluates again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "instruction_table.h"

enum class OperandMode : uint8_t {
    none,
    immediate,          // #value
    address,            // value: direct, extended or a branch target
    indexed,            // offset,R  A,R  ,R+  ...  and [...] around them
    extended_indirect,  // [address]
    register_list,      // PSHS A,B,X
    register_pair,      // TFR A,B
};

// '<' forces the short form (direct page, 8-bit offset), '>' the long one (extended,
// 16-bit offset).
enum class SizeForce : uint8_t { none, short_form, long_form };

enum class IndexForm : uint8_t {
    offset,        // n,R (n,PCR; n,PC)
    no_offset,     // ,R
    a_offset,      // A,R
    b_offset,      // B,R
    d_offset,      // D,R
    increment_1,   // ,R+
    increment_2,   // ,R++
    decrement_1,   // ,-R
    decrement_2,   // ,--R
};

enum class IndexBase : uint8_t { X, Y, U, S, PC, PCR };

struct Operand {
    OperandMode mode = OperandMode::none;
    std::string value;  // expression text
    SizeForce force = SizeForce::none;
    bool indirect = false;
    IndexForm form = IndexForm::offset;
    IndexBase base = IndexBase::X;
    uint8_t postbyte = 0;  // register list mask, or the register pair
};

// False with a message in error when the text is no operand of the instruction.
bool parse_operand(const InstructionEntry& entry, const std::string& text, Operand& operand, std::string& error);

// The pieces of a comma-separated list; commas inside parentheses, "..." and 'c
// characters do not separate.
std::vector<std::string> split_list(const std::string& text);
