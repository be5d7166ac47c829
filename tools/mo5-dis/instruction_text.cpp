/*
 * Writes a decoded instruction as source text, with the operand chosen by its addressing mode. The
 * aim is that assembling the text gives the same bytes, so wherever the assembler would choose a
 * shorter form than the one decoded, a '<' or '>' forces the size. Addresses go through
 * address_text, which puts a name in place of the number if there is one. instruction_line and
 * instruction_bytes lay out the result for the listing.
 */
#include "instruction_text.h"

#include <cstdio>

namespace {

// The page that mo5-asm takes as the direct page when the source has no SETDP: an
// extended address on it needs '>', or it would be assembled as direct.
constexpr uint32_t assembler_direct_page = 0x00;

// Indexed by one half of the EXG or TFR postbyte; the empty entries are codes without a register.
const char* const pair_names[16] = {"D", "X", "Y", "U", "S", "PC", "", "", "A", "B", "CC", "DP", "", "", "", ""};

// prefix + text, built in place: GCC 12 takes the temporary of "literal" + string for
// an overlapping copy (-Wrestrict).
std::string prefixed(const char* prefix, const std::string& text)
{
    std::string out = prefix;
    out += text;
    return out;
}

const char* index_register_name(IndexBase base)
{
    switch (base) {
    case IndexBase::Y: return "Y";
    case IndexBase::U: return "U";
    case IndexBase::S: return "S";
    case IndexBase::PC: return "PC";
    case IndexBase::PCR: return "PCR";
    default: return "X";
    }
}

std::string address_text(uint16_t address, const AddressNames* names)
{
    const std::string* name = name_of(names, address);
    return name != nullptr ? *name : hex_text(address, 4);
}

// Bit 0 is CC and bit 7 is PC, and names are written from the lowest bit up: mask 0x06 gives
// "A,B".
std::string register_list(const InstructionEntry& entry, uint8_t mask)
{
    if (mask == 0)
        return "#$00";  // an empty list has no names
    // 0x34 and 0x35 are PSHS and PULS. Bit 6 stands for the other stack pointer, so it is U for
    // these two and S for PSHU and PULU.
    bool s_stack = entry.inherent_or_immediate == 0x34 || entry.inherent_or_immediate == 0x35;
    const char* names[8] = {"CC", "A", "B", "DP", "X", "Y", s_stack ? "U" : "S", "PC"};
    std::string text;
    for (int bit = 0; bit < 8; ++bit) {
        if (mask & (1 << bit))
            text += prefixed(text.empty() ? "" : ",", names[bit]);
    }
    return text;
}

// The indexed operand, with the prefix that makes the assembler choose the offset size
// that the bytes have: without one it takes the shortest that holds the value.
std::string indexed_operand(const DecodedInstruction& instruction, const AddressNames* names)
{
    const DecodedIndex& index = instruction.index;
    // Comes first because this form has no base register: only the address in value counts.
    if (index.extended_indirect)
        return prefixed("[", address_text(static_cast<uint16_t>(instruction.value), names)) + "]";
    std::string reg = index_register_name(index.base);
    std::string inner;
    switch (index.form) {
    case IndexForm::no_offset: inner = prefixed(",", reg); break;
    case IndexForm::a_offset: inner = prefixed("A,", reg); break;
    case IndexForm::b_offset: inner = prefixed("B,", reg); break;
    case IndexForm::d_offset: inner = prefixed("D,", reg); break;
    case IndexForm::increment_1: inner = prefixed(",", reg) + "+"; break;
    case IndexForm::increment_2: inner = prefixed(",", reg) + "++"; break;
    case IndexForm::decrement_1: inner = prefixed(",-", reg); break;
    case IndexForm::decrement_2: inner = prefixed(",--", reg); break;
    case IndexForm::offset: {
        int32_t offset = index.offset;
        std::string prefix;
        if (index.base == IndexBase::PCR) {
            // The assembler measures the short form's offset from the end of the short
            // instruction: one byte before the end of the long one.
            int64_t short_offset = index.offset_bits == 16 ? static_cast<int64_t>(instruction.value) -
                                                                 (instruction.address + instruction.length - 1)
                                                           : offset;
            // A four-byte instruction at 0xC000 with target 0xC080: the short form would end at
            // 0xC003, 125 bytes before the target, so it would fit and '>' is needed to keep 16
            // bits. With target 0xC083 the distance is 128 and no prefix is needed.
            if (index.offset_bits == 16 && short_offset >= -128 && short_offset <= 127)
                prefix = ">";
            // The source names the target, not the distance; the assembler works the distance out
            // again.
            inner = prefix + address_text(static_cast<uint16_t>(instruction.value), names) + ",PCR";
            break;
        }
        // The 5-bit form exists only without indirection. So an 8-bit offset of 5 is written
        // "<5,X" but "[5,X]" when indirect, while 20 needs no prefix. An 8-bit 0 takes '<' in both
        // cases, or it would become the form without offset. A 16-bit 100 becomes ">100,X".
        bool fits_5 = !index.indirect && offset >= -16 && offset <= 15;
        if (index.offset_bits == 8 && (offset == 0 || fits_5))
            prefix = "<";
        else if (index.offset_bits == 16 && offset >= -128 && offset <= 127)
            prefix = ">";
        inner = prefix + std::to_string(offset) + "," + reg;
        break;
    }
    }
    return index.indirect ? prefixed("[", inner) + "]" : inner;
}

}  // namespace

// digits is a minimum, filled with zeros: a larger value is written in full, not cut.
std::string hex_text(uint32_t value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "$%0*X", digits, value);
    return text;
}

InstructionText instruction_text(const DecodedInstruction& instruction, const AddressNames* names)
{
    // One byte per FCB line; the bytes after it are decoded on their own.
    if (instruction.entry == nullptr)
        return {"FCB", hex_text(instruction.bytes[0], 2)};
    const InstructionEntry& entry = *instruction.entry;
    InstructionText text{entry.mnemonic, ""};
    uint32_t value = instruction.value;
    switch (instruction.mode) {
    case DecodedMode::inherent: break;
    case DecodedMode::immediate:
        // The width follows the entry's kind, not the value: a word operand of 5 is "#$0005".
        text.operand = prefixed("#", hex_text(value, entry.kind == OperandKind::word_operand ? 4 : 2));
        break;
    // Only the low byte is known, because the page depends on DP at run time. So no name is looked
    // up, and '<' forces the direct form.
    case DecodedMode::direct: text.operand = prefixed("<", hex_text(value, 2)); break;
    case DecodedMode::extended:
        // An extended operand of 0x0012 becomes ">$0012". Where the entry has no direct opcode
        // there is no shorter form to keep away from, and the prefix is left out.
        text.operand = prefixed((value >> 8) == assembler_direct_page && entry.direct != no_opcode ? ">" : "",
                                address_text(static_cast<uint16_t>(value), names));
        break;
    case DecodedMode::relative: text.operand = address_text(static_cast<uint16_t>(value), names); break;
    case DecodedMode::register_pair:
        // The high half is the first register: 0x89 gives "A,B".
        text.operand = std::string(pair_names[value >> 4]) + "," + pair_names[value & 0x0F];
        break;
    case DecodedMode::register_list: text.operand = register_list(entry, static_cast<uint8_t>(value)); break;
    case DecodedMode::indexed: text.operand = indexed_operand(instruction, names); break;
    }
    return text;
}

std::string instruction_line(const DecodedInstruction& instruction, const AddressNames* names)
{
    InstructionText text = instruction_text(instruction, names);
    // Returns before the padding, so an instruction without operand has no trailing spaces.
    if (text.operand.empty())
        return text.mnemonic;
    std::string line = text.mnemonic;
    line.resize(8, ' ');
    return line + text.operand;
}

std::string instruction_bytes(const DecodedInstruction& instruction)
{
    std::string text;
    for (int i = 0; i < instruction.length; ++i) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X", instruction.bytes[i]);
        text += prefixed(i ? " " : "", digits);
    }
    return text;
}
