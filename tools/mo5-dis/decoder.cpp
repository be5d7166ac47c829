/*
 * Decodes one instruction at a time by looking its opcode up in a table inverted from the
 * assembler's instruction table. The form found there gives the addressing mode, which fixes the
 * operand length and how the value is computed. Encodings that the assembler would not write are
 * refused, so that decoded code can be assembled back to the same bytes. A refusal returns the raw
 * bytes without an instruction entry, sometimes with a note. The last two functions work on a
 * decoded result and tell which address it names or jumps to.
 */
#include "decoder.h"

#include <array>
#include <cstdio>

const VectorName vector_names[7] = {
    {0xFFF2, "swi3"}, {0xFFF4, "swi2"}, {0xFFF6, "firq"}, {0xFFF8, "irq"},
    {0xFFFA, "swi"},  {0xFFFC, "nmi"},  {0xFFFE, "reset"},
};

namespace {

// Index 0-255 page 1, 256-511 after 0x10, 512-767 after 0x11.
using OpcodeForms = std::array<OpcodeForm, 3 * 256>;

// Maps the opcode to its block of 256. $1083 gives 256 + $83 = 387, and $83 alone gives 131.
int form_index(int32_t opcode)
{
    int page = opcode >> 8;
    return (page == 0x10 ? 256 : page == 0x11 ? 512 : 0) + (opcode & 0xFF);
}

void enter(OpcodeForms& forms, int32_t opcode, const InstructionEntry& entry, DecodedMode mode)
{
    if (opcode == no_opcode)
        return;
    OpcodeForm& form = forms[form_index(opcode)];
    // The first entry in table order keeps the opcode, so of two mnemonics with the same code the
    // earlier one is shown.
    if (form.entry == nullptr)
        form = {&entry, mode};
}

// Inherent, immediate, branch and register opcodes share one column of the instruction table, so
// only the operand kind tells them apart.
DecodedMode first_column_mode(OperandKind kind)
{
    switch (kind) {
    case OperandKind::inherent: return DecodedMode::inherent;
    case OperandKind::short_branch:
    case OperandKind::long_branch: return DecodedMode::relative;
    case OperandKind::register_pair: return DecodedMode::register_pair;
    case OperandKind::register_list: return DecodedMode::register_list;
    default: return DecodedMode::immediate;
    }
}

const OpcodeForms& opcode_forms()
{
    // Built on the first call and then kept. The forms point into the instruction table instead of
    // copying its entries.
    static const OpcodeForms forms = [] {
        OpcodeForms built{};
        for (const InstructionEntry* entry = instruction_table_begin(); entry != instruction_table_end(); ++entry) {
            enter(built, entry->inherent_or_immediate, *entry, first_column_mode(entry->kind));
            enter(built, entry->direct, *entry, DecodedMode::direct);
            enter(built, entry->indexed, *entry, DecodedMode::indexed);
            enter(built, entry->extended, *entry, DecodedMode::extended);
        }
        return built;
    }();
    return forms;
}

std::string hex_byte(uint8_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "$%02X", value);
    return text;
}

// The narrowing cast extends the sign: $FE becomes -2.
int32_t signed_byte(uint8_t value) { return static_cast<int8_t>(value); }
int32_t signed_word(uint8_t high, uint8_t low) { return static_cast<int16_t>((high << 8) | low); }

// In the order of the postbyte's register field, bits 5 and 6, which is used as the index.
constexpr IndexBase index_registers[4] = {IndexBase::X, IndexBase::Y, IndexBase::U, IndexBase::S};

// The indexed operand from its postbyte and the bytes after it. False with a note for
// a postbyte that the assembler never writes; extra: the offset bytes.
bool decode_postbyte(const uint8_t* after, int available, DecodedIndex& index, int& extra, std::string& note)
{
    // The caller must have checked that at least this byte is available.
    uint8_t postbyte = after[0];
    index.base = index_registers[(postbyte >> 5) & 3];
    extra = 0;
    // With bit 7 clear, the low five bits are a signed offset. $3E has register field 1, which is
    // Y, and low bits 30, so it means 30 - 32 = -2 from Y.
    if ((postbyte & 0x80) == 0) {
        index.form = IndexForm::offset;
        index.offset_bits = 5;
        index.offset = (postbyte & 0x10) ? (postbyte & 0x1F) - 32 : postbyte & 0x1F;
        if (index.offset == 0) {
            note = "a 5-bit offset of 0, which mo5-asm writes as ,R";
            return false;
        }
        return true;
    }
    // Bit 4 means indirection only when bit 7 is set; in the 5-bit form it is the sign.
    index.indirect = (postbyte & 0x10) != 0;
    auto refuse = [&] {
        note = "indexed postbyte " + hex_byte(postbyte) + " is no form mo5-asm writes";
        return false;
    };
    auto take_offset = [&](int bytes) {
        // available includes the postbyte, so a 16-bit offset needs 3 bytes.
        if (available < 1 + bytes) {
            note = "the offset runs past the end";
            return false;
        }
        extra = bytes;
        index.offset_bits = bytes * 8;
        index.offset = bytes == 1 ? signed_byte(after[1]) : signed_word(after[1], after[2]);
        return true;
    };
    switch (postbyte & 0x0F) {
    // Stepping by one has no indirect form, unlike stepping by two.
    case 0x0: index.form = IndexForm::increment_1; return index.indirect ? refuse() : true;
    case 0x1: index.form = IndexForm::increment_2; return true;
    case 0x2: index.form = IndexForm::decrement_1; return index.indirect ? refuse() : true;
    case 0x3: index.form = IndexForm::decrement_2; return true;
    case 0x4: index.form = IndexForm::no_offset; return true;
    case 0x5: index.form = IndexForm::b_offset; return true;
    case 0x6: index.form = IndexForm::a_offset; return true;
    case 0x8: index.form = IndexForm::offset; return take_offset(1);
    case 0x9: index.form = IndexForm::offset; return take_offset(2);
    case 0xB: index.form = IndexForm::d_offset; return true;
    case 0xC:
    case 0xD:
        // The processor ignores the register bits here; the assembler writes them 0.
        if ((postbyte & 0x60) != 0)
            return refuse();
        index.form = IndexForm::offset;
        index.base = IndexBase::PCR;
        return take_offset((postbyte & 0x0F) == 0xC ? 1 : 2);
    case 0xF:
        // Of the postbytes ending in $F only $9F is accepted; $8F lacks the indirect bit, and $BF
        // has register bits set.
        if (postbyte != 0x9F)
            return refuse();
        // The base is still X from the register field and has no meaning here, so users must test
        // extended_indirect first.
        index.extended_indirect = true;
        if (available < 3) {
            note = "the address runs past the end";
            return false;
        }
        extra = 2;
        return true;
    default: return refuse();
    }
}

// Codes 0 to 5 are the 16-bit registers and 8 to 11 the 8-bit ones, and both must be of one size,
// which bit 3 shows. $89 passes, while $08 mixes the sizes and fails.
bool valid_pair(uint8_t postbyte)
{
    auto valid = [](int code) { return code <= 5 || (code >= 8 && code <= 11); };
    int from = postbyte >> 4, to = postbyte & 0x0F;
    return valid(from) && valid(to) && (from & 8) == (to & 8);
}

}  // namespace

OpcodeForm find_opcode_form(int32_t opcode) { return opcode_forms()[form_index(opcode)]; }

// Works with two results: out holds only the address and raw bytes and is returned on each
// failure, while decoded is filled step by step and returned only at the end. A half-decoded
// instruction therefore does not reach the caller.
DecodedInstruction decode_instruction(uint16_t address, const uint8_t* bytes, int available)
{
    DecodedInstruction out;
    out.address = address;
    for (int i = 0; i < available && i < max_instruction_length; ++i)
        out.bytes[i] = bytes[i];
    if (available < 1)
        return out;
    // $10 and $11 are prefixes that select another opcode page, so they need a second byte.
    int opcode_bytes = (bytes[0] == 0x10 || bytes[0] == 0x11) ? 2 : 1;
    if (available < opcode_bytes)
        return out;
    int32_t opcode = opcode_bytes == 2 ? (bytes[0] << 8) | bytes[1] : bytes[0];
    OpcodeForm form = find_opcode_form(opcode);
    if (form.entry == nullptr)
        return out;  // a prefix before a byte of no page: the prefix alone is FCB
    const uint8_t* operand = bytes + opcode_bytes;
    int left = available - opcode_bytes;
    int operand_bytes = 0;
    // Copied before any note is set, so notes must go into out, the result that a refusal returns.
    DecodedInstruction decoded = out;
    decoded.entry = form.entry;
    decoded.mode = form.mode;
    switch (form.mode) {
    case DecodedMode::inherent: break;
    case DecodedMode::immediate: operand_bytes = form.entry->kind == OperandKind::word_operand ? 2 : 1; break;
    case DecodedMode::direct:
    case DecodedMode::register_pair:
    case DecodedMode::register_list: operand_bytes = 1; break;
    case DecodedMode::extended: operand_bytes = 2; break;
    case DecodedMode::relative: operand_bytes = form.entry->kind == OperandKind::long_branch ? 2 : 1; break;
    case DecodedMode::indexed: {
        if (left < 1)
            return out;
        int extra = 0;
        if (!decode_postbyte(operand, left, decoded.index, extra, out.note))
            return out;
        // The postbyte itself plus the offset or address bytes after it.
        operand_bytes = 1 + extra;
        // decode_postbyte has already made sure that both address bytes are present.
        if (decoded.index.extended_indirect)
            decoded.value = (operand[1] << 8) | operand[2];
        break;
    }
    }
    // An instruction cut off by the end of the bytes is refused without a note.
    if (left < operand_bytes)
        return out;
    decoded.length = opcode_bytes + operand_bytes;
    // Kept wider than 16 bits so that running past $FFFF stays visible to the range tests below.
    // Two bytes at $FFFE end at $10000.
    uint32_t end = address + decoded.length;
    switch (form.mode) {
    case DecodedMode::immediate:
    case DecodedMode::extended:
        decoded.value = operand_bytes == 2 ? (operand[0] << 8) | operand[1] : operand[0];
        break;
    case DecodedMode::direct:
    case DecodedMode::register_list: decoded.value = operand[0]; break;
    case DecodedMode::register_pair:
        if (!valid_pair(operand[0])) {
            out.note = "register pair " + hex_byte(operand[0]) + " is none mo5-asm writes";
            return out;
        }
        decoded.value = operand[0];
        break;
    case DecodedMode::relative: {
        // Branch offsets count from the end of the instruction. A two-byte branch at $C000 with
        // offset $FE ends at $C002 and goes back 2, to $C000.
        int64_t target = static_cast<int64_t>(end) +
                         (operand_bytes == 2 ? signed_word(operand[0], operand[1]) : signed_byte(operand[0]));
        // A long branch reaches every address; a short one that wraps around the
        // address space has no target the assembler can reach.
        if (operand_bytes == 1 && (target < 0 || target > 0xFFFF)) {
            out.note = "a short branch around the end of the address space";
            return out;
        }
        // Wraps a long branch into the address space: from $C003 an offset of $5000 gives $11003,
        // kept as $1003.
        decoded.value = static_cast<uint32_t>(target) & 0xFFFF;
        break;
    }
    case DecodedMode::indexed:
        // A PC-relative offset that wraps around the address space is written as n,PC.
        if (decoded.index.base == IndexBase::PCR) {
            int64_t target = static_cast<int64_t>(end) + decoded.index.offset;
            // Only an 8-bit offset changes the base to PC, after which operand_address no longer
            // reports a named address. A 16-bit offset keeps PCR and the wrapped target.
            if (decoded.index.offset_bits == 8 && (target < 0 || target > 0xFFFF))
                decoded.index.base = IndexBase::PC;
            decoded.value = static_cast<uint32_t>(target) & 0xFFFF;
        }
        break;
    default: break;
    }
    for (int i = 0; i < decoded.length; ++i)
        decoded.bytes[i] = bytes[i];
    return decoded;
}

// Reports the address that the operand names in full. Direct mode is left out because its value is
// only the low byte, with the page held in a register. The address is left unchanged when the
// result is false.
bool operand_address(const DecodedInstruction& instruction, uint16_t& address)
{
    if (instruction.entry == nullptr)
        return false;
    bool named = instruction.mode == DecodedMode::extended || instruction.mode == DecodedMode::relative ||
                 (instruction.mode == DecodedMode::indexed &&
                  (instruction.index.extended_indirect || instruction.index.base == IndexBase::PCR));
    if (named)
        address = static_cast<uint16_t>(instruction.value);
    return named;
}

// Reports where control can go when the instruction itself tells. Branches qualify by their mode;
// in other modes only JMP and JSR do.
bool code_target(const DecodedInstruction& instruction, uint16_t& target)
{
    if (instruction.entry == nullptr)
        return false;
    if (instruction.mode == DecodedMode::relative) {
        target = static_cast<uint16_t>(instruction.value);
        return true;
    }
    std::string mnemonic = instruction.entry->mnemonic;
    if (mnemonic != "JMP" && mnemonic != "JSR")
        return false;
    // An indirect operand names the place where the target is stored, not the target, so JMP
    // [$C000] gives none. It is indexed mode with base X and fails the PCR test.
    bool direct_target = instruction.mode == DecodedMode::extended ||
                         (instruction.mode == DecodedMode::indexed && instruction.index.base == IndexBase::PCR &&
                          !instruction.index.indirect);
    if (direct_target)
        target = static_cast<uint16_t>(instruction.value);
    return direct_target;
}
