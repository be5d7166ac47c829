// The 6809 instruction set as the datasheet gives it: each mnemonic with the opcode of
// each addressing mode it has. Opcodes of the prefixed pages carry their prefix in
// the high byte (0x10xx, 0x11xx).
#pragma once

#include <cstdint>
#include <string>

// What the operand field holds.
enum class OperandKind : uint8_t {
    inherent,       // nothing (the rest of the line is a comment)
    byte_operand,   // #8-bit, or memory
    word_operand,   // #16-bit, or memory
    memory,         // memory only: direct, indexed, extended
    short_branch,   // 8-bit PC-relative target
    long_branch,    // 16-bit PC-relative target
    register_pair,  // EXG, TFR
    register_list,  // PSHS, PULS, PSHU, PULU
};

constexpr int32_t no_opcode = -1;

struct InstructionEntry {
    const char* mnemonic;
    OperandKind kind;
    // inherent, relative and immediate forms share the first column
    int32_t inherent_or_immediate;
    int32_t direct;
    int32_t indexed;
    int32_t extended;
};

// The entry of a mnemonic (upper case), or nullptr.
const InstructionEntry* find_instruction(const std::string& mnemonic);

// Every entry, in the table's order.
const InstructionEntry* instruction_table_begin();
const InstructionEntry* instruction_table_end();

// Bytes of the opcode: 2 with a page prefix.
inline int opcode_length(int32_t opcode) { return opcode > 0xFF ? 2 : 1; }
