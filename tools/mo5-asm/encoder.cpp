/*
 * Turns one parsed instruction into 6809 machine bytes. encode_instruction picks a helper by the
 * entry's operand kind and then by the operand's mode, and the helpers append to the output
 * through one shared Encoding. An error does not stop the work: its message is kept and bytes
 * still go out, so the pass loop has a length to work with. Where a short and a long form exist,
 * the choice depends on the value, on whether it is known yet and on min_length, the length from
 * the pass before, which keeps a form from shrinking again.
 */
#include "encoder.h"

#include <algorithm>
#include <cstdio>

namespace {

// The first problem found is the one reported.
struct Encoding {
    // Both references point at the caller's objects, so an Encoding is good only for the length of
    // one encode_instruction call.
    const EncodeContext& context;
    EncodedInstruction& out;
    std::string error;

    void fail(const std::string& message)
    {
        if (error.empty())
            error = message;
    }
};

// Gives zero after a failure, so that callers can still emit the right number of bytes.
int64_t value_of(Encoding& e, const std::string& text)
{
    ExpressionValue value;
    std::string error;
    if (!evaluate_expression(text, {e.context.symbols, e.context.location}, value, error)) {
        e.fail(error);
        return 0;
    }
    if (!value.known)
        e.fail("undefined symbol '" + value.undefined_symbol + "'");
    return value.known ? value.value : 0;
}

// Evaluates the text again without recording an error, because the zero from value_of cannot be
// told from a real 0.
bool value_known(Encoding& e, const std::string& text)
{
    ExpressionValue value;
    std::string error;
    return evaluate_expression(text, {e.context.symbols, e.context.location}, value, error) && value.known;
}

// The cast keeps the low eight bits, so -1 goes out as $FF. out.length is both the write position
// and the size so far, which the offset calculations rely on.
void put_byte(Encoding& e, int64_t value) { e.out.bytes[e.out.length++] = static_cast<uint8_t>(value); }

void put_word(Encoding& e, int64_t value)
{
    put_byte(e, value >> 8);
    put_byte(e, value);
}

void put_opcode(Encoding& e, int32_t opcode)
{
    // An opcode above $FF carries a prefix byte, which goes first: $108E is emitted as $10, $8E.
    if (opcode > 0xFF)
        put_byte(e, opcode >> 8);
    put_byte(e, opcode);
}

void check(Encoding& e, int64_t value, int64_t low, int64_t high, const std::string& what)
{
    std::string error;
    if (!check_range(value, low, high, what, error))
        e.fail(error);
}

std::string hex(int64_t value)
{
    char text[24];
    // Negating as unsigned stays defined even for the lowest int64_t. A value of -5 prints as -$5.
    std::snprintf(text, sizeof text, value < 0 ? "-$%llX" : "$%llX",
                  value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value));
    return text;
}

void encode_immediate(Encoding& e, const InstructionEntry& entry, const Operand& operand)
{
    put_opcode(e, entry.inherent_or_immediate);
    int64_t value = value_of(e, operand.value);
    // The entry, not the value, fixes the operand's size. The ranges take both readings, so #-1
    // and #$FF give the same byte.
    if (entry.kind == OperandKind::word_operand) {
        check(e, value, -32768, 0xFFFF, "a 16-bit immediate");
        put_word(e, value);
    } else {
        check(e, value, -128, 0xFF, "an 8-bit immediate");
        put_byte(e, value);
    }
}

// Direct when the address is on the page of SETDP (or forced), extended otherwise.
void encode_address(Encoding& e, const InstructionEntry& entry, const Operand& operand)
{
    std::string mnemonic = entry.mnemonic;
    int64_t address = value_of(e, operand.value);
    bool known = value_known(e, operand.value);
    // With dp at $20, $2012 is on the page because its high byte is $20.
    bool on_page = address >= 0 && address <= 0xFFFF && (address >> 8) == e.context.dp;
    bool direct;
    // A forced size wins. Otherwise direct is used for an address on the page or not known yet,
    // unless it would be shorter than in the last pass: with a one-byte opcode direct takes 2
    // bytes, so a min_length of 3 keeps extended. Starting short and only growing is what lets the
    // passes settle.
    if (operand.force == SizeForce::short_form)
        direct = true;
    else if (operand.force == SizeForce::long_form)
        direct = false;
    else
        direct = entry.direct != no_opcode && (!known || on_page) &&
                 opcode_length(entry.direct) + 1 >= e.context.min_length;
    if (direct && entry.direct == no_opcode) {
        e.fail(mnemonic + " has no direct mode");
        direct = false;
    }
    // Neither address form exists, so whatever opcode the entry has goes out with a zero byte to
    // give the failed instruction a length.
    if (!direct && entry.extended == no_opcode) {
        e.fail(mnemonic + (entry.indexed != no_opcode ? " needs an indexed operand" : " has no extended mode"));
        put_opcode(e, entry.indexed != no_opcode ? entry.indexed : entry.direct);
        put_byte(e, 0);
        return;
    }
    if (direct) {
        put_opcode(e, entry.direct);
        // A forced short form may also name the bare offset within the page: with dp at $20, $2012
        // and $12 both emit $12.
        if (!on_page && !(address >= 0 && address <= 0xFF)) {
            char page[40];
            std::snprintf(page, sizeof page, "$%02X00-$%02XFF", e.context.dp, e.context.dp);
            e.fail("address " + hex(address) + " is not on the direct page " + page + " (see SETDP)");
        }
        put_byte(e, address);
    } else {
        put_opcode(e, entry.extended);
        check(e, address, 0, 0xFFFF, "an address");
        put_word(e, address);
    }
}

// The register sits in bits 5 and 6 of the postbyte. X has the value 0, and the PC and PCR offset
// forms leave these bits out.
constexpr uint8_t index_register_bits(IndexBase base)
{
    switch (base) {
    case IndexBase::Y: return 0x20;
    case IndexBase::U: return 0x40;
    case IndexBase::S: return 0x60;
    default: return 0x00;
    }
}

// Offset bytes after the postbyte for n,R: 0 (no offset or 5 bits), 1 or 2.
int register_offset_size(Encoding& e, const Operand& operand, int64_t offset, bool known)
{
    int size;
    if (operand.force == SizeForce::short_form)
        return 1;
    if (operand.force == SizeForce::long_form)
        return 2;
    // An unknown offset starts with the smallest form and may grow in a later pass. The 5-bit form
    // cannot be indirect, so [5,X] takes an offset byte where 5,X takes none.
    if (!known)
        size = operand.indirect ? 1 : 0;
    else if (offset == 0 || (!operand.indirect && offset >= -16 && offset <= 15))
        size = 0;
    else if (offset >= -128 && offset <= 127)
        size = 1;
    else
        size = 2;
    // min_length covers the whole instruction, so the opcode already written and the postbyte to
    // come are taken off. With a one-byte opcode and a min_length of 4, two offset bytes are kept.
    return std::max(size, e.context.min_length - e.out.length - 1);
}

void encode_indexed(Encoding& e, const InstructionEntry& entry, const Operand& operand)
{
    if (entry.indexed == no_opcode) {
        e.fail(std::string(entry.mnemonic) + " has no indexed mode");
        put_opcode(e, entry.inherent_or_immediate);
        return;
    }
    put_opcode(e, entry.indexed);
    uint8_t indirect = operand.indirect ? 0x10 : 0x00;
    uint8_t rr = index_register_bits(operand.base);
    // These forms are complete with the postbyte; only a numeric offset goes on to be sized below.
    switch (operand.form) {
    case IndexForm::no_offset: put_byte(e, 0x84 | rr | indirect); return;
    case IndexForm::a_offset: put_byte(e, 0x86 | rr | indirect); return;
    case IndexForm::b_offset: put_byte(e, 0x85 | rr | indirect); return;
    case IndexForm::d_offset: put_byte(e, 0x8B | rr | indirect); return;
    // The 6809 has no indirect form of ,R+ or ,-R, so the indirect bit is left out here and for
    // decrement_1.
    case IndexForm::increment_1: put_byte(e, 0x80 | rr); return;
    case IndexForm::increment_2: put_byte(e, 0x81 | rr | indirect); return;
    case IndexForm::decrement_1: put_byte(e, 0x82 | rr); return;
    case IndexForm::decrement_2: put_byte(e, 0x83 | rr | indirect); return;
    case IndexForm::offset: break;
    }
    int64_t value = value_of(e, operand.value);
    bool known = value_known(e, operand.value);
    if (operand.base == IndexBase::PC || operand.base == IndexBase::PCR) {
        // PCR: the value is the target, the offset counts from the next instruction.
        // PC: the value is the offset itself.
        bool relative = operand.base == IndexBase::PCR;
        // Past the opcode come the postbyte and one offset byte. For a one-byte opcode at $2000
        // the next instruction is at $2003, so a target of $2010 gives an offset of $0D.
        int64_t next_short = e.context.location + e.out.length + 2;
        int64_t offset_short = relative ? value - next_short : value;
        int size;
        if (operand.force == SizeForce::short_form)
            size = 1;
        else if (operand.force == SizeForce::long_form)
            size = 2;
        else
            size = std::max(!known || (offset_short >= -128 && offset_short <= 127) ? 1 : 2,
                            e.context.min_length - e.out.length - 1);
        if (relative)
            check(e, value, 0, 0xFFFF, "a PC-relative target");
        if (size == 1) {
            put_byte(e, 0x8C | indirect);
            check(e, offset_short, -128, 127, "an 8-bit PC-relative offset");
            put_byte(e, offset_short);
        } else {
            put_byte(e, 0x8D | indirect);
            // The second offset byte pushes the next instruction one further, so the same target
            // of $2010 now gives $0C.
            int64_t offset = relative ? value - (next_short + 1) : value;
            // A relative offset needs no check of its own: the target was checked above, and
            // 16-bit address arithmetic wraps.
            if (!relative)
                check(e, offset, -32768, 0xFFFF, "a 16-bit offset");
            put_word(e, offset);
        }
        return;
    }
    int size = register_offset_size(e, operand, value, known);
    if (size == 0) {
        // A zero offset has its own postbyte. Otherwise bit 7 stays clear and the offset fills the
        // low five bits: -2,Y gives 0x20 | 0x1E = 0x3E.
        if (value == 0 || !known)
            put_byte(e, 0x84 | rr | indirect);
        else
            put_byte(e, rr | (value & 0x1F));
    } else if (size == 1) {
        put_byte(e, 0x88 | rr | indirect);
        // Can fail only for a forced short form, since a size chosen by value already fits.
        check(e, value, -128, 127, "an 8-bit offset");
        put_byte(e, value);
    } else {
        put_byte(e, 0x89 | rr | indirect);
        check(e, value, -32768, 0xFFFF, "a 16-bit offset");
        put_word(e, value);
    }
}

void encode_extended_indirect(Encoding& e, const InstructionEntry& entry, const Operand& operand)
{
    if (entry.indexed == no_opcode) {
        e.fail(std::string(entry.mnemonic) + " has no indexed mode");
        put_opcode(e, entry.inherent_or_immediate);
        return;
    }
    if (operand.force == SizeForce::short_form)
        e.fail("[address] always takes a 16-bit address");
    put_opcode(e, entry.indexed);
    // This postbyte means an indirect 16-bit address and names no register. The form has one
    // length, so min_length plays no part.
    put_byte(e, 0x9F);
    int64_t address = value_of(e, operand.value);
    check(e, address, 0, 0xFFFF, "an address");
    put_word(e, address);
}

void encode_branch(Encoding& e, const InstructionEntry& entry, const Operand& operand)
{
    std::string mnemonic = entry.mnemonic;
    put_opcode(e, entry.inherent_or_immediate);
    if (operand.mode != OperandMode::address || operand.force != SizeForce::none)
        e.fail(mnemonic + " needs a target address");
    // Without an address operand the instruction's own location is used, which keeps the
    // arithmetic below in reach while the error already stands.
    int64_t target = operand.mode == OperandMode::address ? value_of(e, operand.value) : e.context.location;
    check(e, target, 0, 0xFFFF, "a branch target");
    if (entry.kind == OperandKind::short_branch) {
        // The offset counts from the end of the branch: at $2000 with a one-byte opcode that is
        // $2002, so a branch to itself has the offset -2.
        int64_t offset = target - (e.context.location + e.out.length + 1);
        if (offset < -128 || offset > 127)
            e.fail("branch out of reach: " + hex(target) + " is " + std::to_string(offset) +
                   " bytes away (-128..127); use L" + mnemonic);
        put_byte(e, offset);
    } else {
        // Two offset bytes follow the opcode here. Sixteen bits reach the whole address space by
        // wrapping, so there is no reach test.
        put_word(e, target - (e.context.location + e.out.length + 2));
    }
}

}  // namespace

// Both limits are inclusive, and error is left untouched on success. The directives use this too,
// so their range messages read the same.
bool check_range(int64_t value, int64_t low, int64_t high, const std::string& what, std::string& error)
{
    if (value >= low && value <= high)
        return true;
    error = "value " + std::to_string(value) + " out of range for " + what + " (" + std::to_string(low) + ".." +
            std::to_string(high) + ")";
    return false;
}

bool encode_instruction(const InstructionEntry& entry, const Operand& operand, const EncodeContext& context,
                        EncodedInstruction& out, std::string& error)
{
    // Cleared first, because the helpers append at out.length and a leftover length would shift
    // everything.
    out = {};
    Encoding e{context, out, ""};
    std::string mnemonic = entry.mnemonic;
    switch (entry.kind) {
    case OperandKind::inherent:
        put_opcode(e, entry.inherent_or_immediate);
        break;
    case OperandKind::short_branch:
    case OperandKind::long_branch:
        encode_branch(e, entry, operand);
        break;
    case OperandKind::register_pair:
        put_opcode(e, entry.inherent_or_immediate);
        put_byte(e, operand.postbyte);
        break;
    case OperandKind::register_list:
        put_opcode(e, entry.inherent_or_immediate);
        // A register list arrives with its postbyte already worked out, while an immediate operand
        // gives the mask as a number that still has to be evaluated and checked.
        if (operand.mode == OperandMode::immediate) {
            int64_t mask = value_of(e, operand.value);
            check(e, mask, 0, 0xFF, "a register mask");
            put_byte(e, mask);
        } else {
            put_byte(e, operand.postbyte);
        }
        break;
    default:
        switch (operand.mode) {
        case OperandMode::immediate:
            // As in the other failing cases, an opcode the entry does have is emitted to keep the
            // length plausible.
            if (entry.inherent_or_immediate == no_opcode) {
                e.fail(mnemonic + " has no immediate mode");
                put_opcode(e, entry.direct != no_opcode ? entry.direct : entry.indexed);
                put_byte(e, 0);
            } else {
                encode_immediate(e, entry, operand);
            }
            break;
        case OperandMode::address:
            // With no memory form at all, the fault is the missing #, so the message says that
            // instead of naming an addressing mode.
            if (entry.direct == no_opcode && entry.extended == no_opcode && entry.indexed == no_opcode) {
                e.fail(mnemonic + " takes only an immediate value (#)");
                put_opcode(e, entry.inherent_or_immediate);
                put_byte(e, 0);
            } else {
                encode_address(e, entry, operand);
            }
            break;
        case OperandMode::indexed: encode_indexed(e, entry, operand); break;
        case OperandMode::extended_indirect: encode_extended_indirect(e, entry, operand); break;
        default:
            e.fail(mnemonic + " needs an operand");
            put_opcode(e, entry.inherent_or_immediate != no_opcode ? entry.inherent_or_immediate : entry.indexed);
            break;
        }
    }
    // On failure out still holds the bytes emitted so far, and run_instruction uses them.
    error = e.error;
    return error.empty();
}
