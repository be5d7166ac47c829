// Turns an instruction and its operand into bytes for one pass: the addressing mode's
// opcode, the indexed postbyte, and the operand bytes in the form that holds the value
// (or the form forced by '<' and '>').
#pragma once

#include <cstdint>
#include <string>

#include "expression.h"
#include "instruction_table.h"
#include "operand.h"

struct EncodeContext {
    const SymbolTable* symbols;
    int64_t location;  // address of the instruction
    uint8_t dp;        // SETDP: the page that the direct mode reaches
    int min_length;    // the length of the last pass: a form may grow, never shrink
};

struct EncodedInstruction {
    uint8_t bytes[5] = {};
    int length = 0;
};

// Always fills out with the instruction's form, so that the pass can go on. False with
// the first problem in error: a value out of range for its field, a branch out of
// reach, a mode the instruction does not have, an undefined symbol (a value that is
// still unknown), bad expression syntax.
bool encode_instruction(const InstructionEntry& entry, const Operand& operand, const EncodeContext& context,
                        EncodedInstruction& out, std::string& error);

// "value N out of range for WHAT (LOW..HIGH)" unless low <= value <= high.
bool check_range(int64_t value, int64_t low, int64_t high, const std::string& what, std::string& error);
