// The assembler's instruction table read the other way: from the bytes of an
// instruction to its entry, its addressing mode and its operand. The text it is shown
// as is the text that mo5-asm assembles back to the same bytes (instruction_text.h).
#pragma once

#include <cstdint>
#include <string>

#include "instruction_table.h"
#include "operand.h"

// The table's column that an opcode comes from, and what follows the opcode.
enum class DecodedMode : uint8_t {
    inherent,
    immediate,      // byte or word by the entry's kind
    direct,
    indexed,
    extended,
    relative,       // short or long branch
    register_pair,  // EXG, TFR
    register_list,  // PSHS, PULS, PSHU, PULU
};

// An indexed operand as the postbyte gives it, in the assembler's own terms.
struct DecodedIndex {
    IndexForm form = IndexForm::no_offset;
    IndexBase base = IndexBase::X;  // PCR for the program-counter forms
    bool indirect = false;
    bool extended_indirect = false;  // [address]: the postbyte 0x9F
    int offset_bits = 0;             // offset form: 5, 8 or 16
    int32_t offset = 0;              // signed
};

constexpr int max_instruction_length = 5;

struct DecodedInstruction {
    uint16_t address = 0;
    int length = 1;  // a byte that is no instruction takes one
    uint8_t bytes[max_instruction_length] = {};
    const InstructionEntry* entry = nullptr;  // null: no instruction (shown as FCB)
    DecodedMode mode = DecodedMode::inherent;
    // immediate: the value; direct: the low byte; extended: the address; relative: the
    // target; register pair and list: the postbyte; extended indirect: the address.
    uint32_t value = 0;
    DecodedIndex index;
    // Why the bytes are shown as FCB although they start an instruction the processor
    // runs (a form the assembler has no text for); empty otherwise.
    std::string note;
};

// The entry and table column of an opcode, the page prefix in its high byte (0x10xx,
// 0x11xx); entry null for an opcode the table does not have. Where two mnemonics share
// an opcode (BCC and BHS, ASL and LSL), the first of the table.
struct OpcodeForm {
    const InstructionEntry* entry = nullptr;
    DecodedMode mode = DecodedMode::inherent;
};
OpcodeForm find_opcode_form(int32_t opcode);

// Decodes the instruction at address from its bytes (available of them, up to 5). An
// instruction that would need more bytes than are available is no instruction here.
DecodedInstruction decode_instruction(uint16_t address, const uint8_t* bytes, int available);

// Where the instruction sends the processor, for labels: a branch target, a JMP or JSR
// with an extended or PC-relative operand. False for anything else.
bool code_target(const DecodedInstruction& instruction, uint16_t& target);
// The address an extended or PC-relative operand names (data or code), for names.
bool operand_address(const DecodedInstruction& instruction, uint16_t& address);

// The seven vectors at the top of memory, in their order from 0xFFF2, with their names.
struct VectorName {
    uint16_t address;
    const char* name;
};
extern const VectorName vector_names[7];
