/*
 * Sorts the text of an operand field into an Operand: a mode with either a finished postbyte or
 * the text of an expression, which is not evaluated here. parse_operand goes by the kind of
 * instruction first, because register pairs and lists have their own syntax, and then by the shape
 * of the text: a '#', brackets, and the number of pieces from split_list. Two pieces go to
 * parse_indexed. On failure the operand may be partly filled, so it counts only after a true
 * return.
 */
#include "operand.h"

#include "source_line.h"

namespace {

// The code is a 4-bit number in the pair table but a bit mask in the list table, where D is 0x06,
// the bits of A and B together.
struct RegisterCode {
    const char* name;
    uint8_t code;
};

// EXG and TFR: the 4-bit codes; 16-bit registers below 8.
constexpr RegisterCode pair_registers[] = {
    {"D", 0x0}, {"X", 0x1}, {"Y", 0x2}, {"U", 0x3}, {"S", 0x4}, {"PC", 0x5},
    {"A", 0x8}, {"B", 0x9}, {"CC", 0xA}, {"DP", 0xB},
};

// PSHS, PULS, PSHU, PULU: the bits of the postbyte. The other stack pointer takes
// bit 6 (U for the S stack, S for the U stack).
constexpr RegisterCode list_registers[] = {
    {"CC", 0x01}, {"A", 0x02}, {"B", 0x04}, {"D", 0x06}, {"DP", 0x08},
    {"X", 0x10}, {"Y", 0x20}, {"PC", 0x80},
};

// Ignores the case of the name, and leaves code untouched when the name is not found.
bool find_register(const RegisterCode* begin, const RegisterCode* end, const std::string& name, uint8_t& code)
{
    std::string upper = to_upper(name);
    for (const RegisterCode* r = begin; r != end; ++r) {
        if (upper == r->name) {
            code = r->code;
            return true;
        }
    }
    return false;
}

bool parse_register_pair(const std::string& mnemonic, const std::string& text, Operand& operand, std::string& error)
{
    std::vector<std::string> names = split_list(text);
    uint8_t codes[2];
    // The count is checked first because the loop below reads names[0] and names[1].
    if (names.size() != 2) {
        error = mnemonic + " needs two registers, as in " + mnemonic + " A,B";
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (!find_register(std::begin(pair_registers), std::end(pair_registers), names[i], codes[i])) {
            error = "unknown register '" + names[i] + "' for " + mnemonic;
            return false;
        }
    }
    // Bit 3 is set in the codes of the 8-bit registers only: A (8) and B (9) agree, A (8) and X
    // (1) do not.
    if ((codes[0] & 8) != (codes[1] & 8)) {
        error = mnemonic + " between registers of different sizes (" + names[0] + " and " + names[1] + ")";
        return false;
    }
    operand.mode = OperandMode::register_pair;
    // The first register goes into the high four bits: "A,B" gives 0x89 and "X,Y" gives 0x12.
    operand.postbyte = static_cast<uint8_t>(codes[0] << 4 | codes[1]);
    return true;
}

bool parse_register_list(const InstructionEntry& entry, const std::string& text, Operand& operand,
                         std::string& error)
{
    std::string mnemonic = entry.mnemonic;
    // The mask may also be written as a number. It stays an expression for later: "#$12" leaves
    // "$12" as the value.
    if (!text.empty() && text[0] == '#') {
        operand.mode = OperandMode::immediate;
        operand.value = text.substr(1);
        return true;
    }
    // 0x34 and 0x35 are PSHS and PULS; the remaining instructions of this kind work on the U
    // stack.
    bool s_stack = entry.inherent_or_immediate == 0x34 || entry.inherent_or_immediate == 0x35;
    const char* own_stack = s_stack ? "S" : "U";
    const char* other_stack = s_stack ? "U" : "S";
    uint8_t mask = 0;
    for (const std::string& name : split_list(text)) {
        uint8_t bit;
        std::string upper = to_upper(name);
        // U and S are tested by hand because their meaning depends on the instruction, so
        // list_registers has neither. "PSHS U" and "PSHU S" both give 0x40.
        if (upper == other_stack) {
            bit = 0x40;
        } else if (upper == own_stack) {
            error = mnemonic + " cannot stack " + own_stack + " itself";
            return false;
        } else if (!find_register(std::begin(list_registers), std::end(list_registers), name, bit)) {
            error = "unknown register '" + name + "' for " + mnemonic;
            return false;
        }
        // Order and repeats make no difference: "A,B,X" gives 0x02 | 0x04 | 0x10 = 0x16, and "D,A"
        // stays 0x06.
        mask |= bit;
    }
    // An empty text has no pieces, so the loop above did not run and the mask is still 0.
    if (text.empty()) {
        error = mnemonic + " needs a register list";
        return false;
    }
    operand.mode = OperandMode::register_list;
    operand.postbyte = mask;
    return true;
}

// A value with an optional '<' or '>' in front ('<<' would be a shift: never a prefix).
void take_force(std::string text, Operand& operand)
{
    // The length test lets text[1] be read, and leaves a lone '<' in the value. "<5" becomes the
    // short form with the value "5".
    if (text.size() > 1 && text[0] == '<' && text[1] != '<') {
        operand.force = SizeForce::short_form;
        text.erase(0, 1);
    } else if (text.size() > 1 && text[0] == '>' && text[1] != '>') {
        operand.force = SizeForce::long_form;
        text.erase(0, 1);
    }
    operand.value = text;
}

bool parse_index_register(std::string name, Operand& operand)
{
    static const std::pair<const char*, IndexBase> bases[] = {
        {"X", IndexBase::X}, {"Y", IndexBase::Y}, {"U", IndexBase::U}, {"S", IndexBase::S},
        {"PC", IndexBase::PC}, {"PCR", IndexBase::PCR},
    };
    name = to_upper(name);
    for (const auto& [base_name, base] : bases) {
        if (name == base_name) {
            operand.base = base;
            return true;
        }
    }
    return false;
}

// left is the text before the comma and right_text the register with its + or - signs; whole
// serves only the messages. operand.indirect must be set before the call, because it decides which
// forms are allowed.
bool parse_indexed(const std::string& left, const std::string& right_text, Operand& operand, std::string& error,
                   const std::string& whole)
{
    std::string right = right_text;
    int increment = 0, decrement = 0;
    // At most two signs are taken off, so "X+++" leaves "X+", which no register matches. The same
    // limit holds for '-' below.
    while (!right.empty() && right.back() == '+' && increment < 2) {
        right.pop_back();
        ++increment;
    }
    while (!right.empty() && right.front() == '-' && decrement < 2) {
        right.erase(0, 1);
        ++decrement;
    }
    if (!parse_index_register(right, operand) || (increment && decrement)) {
        error = "unknown addressing mode '" + whole + "'";
        return false;
    }
    bool program_counter = operand.base == IndexBase::PC || operand.base == IndexBase::PCR;
    std::string upper_left = to_upper(left);
    operand.mode = OperandMode::indexed;
    if (increment || decrement) {
        if (!left.empty() || program_counter) {
            error = "unknown addressing mode '" + whole + "'";
            return false;
        }
        // The 6809 has indirect forms only for steps of two: "[,X++]" passes and "[,X+]" does not.
        if (operand.indirect && (increment == 1 || decrement == 1)) {
            error = "no indirect form of ,R+ or ,-R: '" + whole + "'";
            return false;
        }
        // Exactly one of the two counts is 1 or 2 here, so the last case can only be a decrement
        // of 2.
        operand.form = increment == 1   ? IndexForm::increment_1
                       : increment == 2 ? IndexForm::increment_2
                       : decrement == 1 ? IndexForm::decrement_1
                                        : IndexForm::decrement_2;
        return true;
    }
    // The accumulators win over symbols of the same name. "A,X" is the register, while "(A),X"
    // reaches the expression case below.
    if (upper_left == "A" || upper_left == "B" || upper_left == "D") {
        if (program_counter) {
            error = "unknown addressing mode '" + whole + "'";
            return false;
        }
        operand.form = upper_left == "A" ? IndexForm::a_offset : upper_left == "B" ? IndexForm::b_offset
                                                                                    : IndexForm::d_offset;
        return true;
    }
    // Only a missing offset ends here. "0,X" is kept as an expression with the offset form.
    if (left.empty()) {
        if (program_counter) {
            error = "unknown addressing mode '" + whole + "': ,PC needs an offset";
            return false;
        }
        operand.form = IndexForm::no_offset;
        return true;
    }
    operand.form = IndexForm::offset;
    take_force(left, operand);
    return true;
}

}  // namespace

// Splits at commas outside brackets and double-quoted strings. Empty text gives no pieces, but
// ",X" gives an empty one and "X", which is how parse_indexed sees a missing offset.
std::vector<std::string> split_list(const std::string& text)
{
    std::vector<std::string> pieces;
    if (text.empty())
        return pieces;
    std::string piece;
    int depth = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            in_string = c != '"';
        } else if (c == '"') {
            in_string = true;
        } else if (c == '\'' && i + 1 < text.size()) {
            piece += c;
            c = text[++i];
        } else if (c == '(' || c == '[') {
            // Round and square brackets share one depth and are not matched against each other. A
            // closing one counts only when something is open, since a negative depth would stop
            // later commas from splitting.
            ++depth;
        } else if ((c == ')' || c == ']') && depth > 0) {
            --depth;
        } else if (c == ',' && depth == 0) {
            pieces.push_back(piece);
            piece.clear();
            continue;
        }
        piece += c;
    }
    // The last piece is added even when empty, so "A," gives "A" and "".
    pieces.push_back(piece);
    return pieces;
}

bool parse_operand(const InstructionEntry& entry, const std::string& text, Operand& operand, std::string& error)
{
    // Clears what an earlier parse left, because the cases below set only the fields they need.
    operand = {};
    switch (entry.kind) {
    case OperandKind::inherent:
        return true;  // anything after the mnemonic is a comment
    case OperandKind::register_pair:
        return parse_register_pair(entry.mnemonic, text, operand, error);
    case OperandKind::register_list:
        return parse_register_list(entry, text, operand, error);
    default:
        break;
    }
    // A missing operand is no error at this point: the operand keeps its initial state and the
    // caller gets true.
    if (text.empty())
        return true;
    if (text[0] == '#') {
        operand.mode = OperandMode::immediate;
        operand.value = text.substr(1);
        return true;
    }
    std::string inner = text;
    if (text[0] == '[') {
        // A lone "[" fails here as well, being its own last character. Past this test the text has
        // at least two characters, so the length below cannot go negative.
        if (text.back() != ']') {
            error = "missing ] in '" + text + "'";
            return false;
        }
        operand.indirect = true;
        inner = text.substr(1, text.size() - 2);
    }
    std::vector<std::string> pieces = split_list(inner);
    if (pieces.size() == 1) {
        operand.mode = operand.indirect ? OperandMode::extended_indirect : OperandMode::address;
        take_force(inner, operand);
        if (operand.value.empty()) {
            error = "missing value in '" + text + "'";
            return false;
        }
        return true;
    }
    // Besides three or more pieces this catches "[]", whose empty inside gives none.
    if (pieces.size() != 2) {
        error = "unknown addressing mode '" + text + "'";
        return false;
    }
    return parse_indexed(pieces[0], pieces[1], operand, error, text);
}
