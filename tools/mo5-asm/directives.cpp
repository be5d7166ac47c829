// ORG EQU SET FCB FDB FCC RMB FILL SETDP INCLUDE END SECTION.
#include <cstdio>

#include "encoder.h"
#include "expression.h"
#include "operand.h"
#include "pass_state.h"
#include "source_line.h"

namespace {

// Indexed by the Section value, so the rows must follow the order of the enum: run_section casts
// the index it finds back to a Section. The first number is also where the section's counter
// starts in each pass. The four banks cover the same addresses but count separately.
constexpr SectionRange section_ranges[section_count] = {
    {"MAIN", 0x0000, 0xFFFF},  {"COLOUR", 0x0000, 0x1FFF}, {"BANK4", 0xB000, 0xEFFF},
    {"BANK5", 0xB000, 0xEFFF}, {"BANK6", 0xB000, 0xEFFF},  {"BANK7", 0xB000, 0xEFFF},
};

struct Evaluated {
    bool ok;  // syntax fine (an unknown value is still ok: see known)
    bool known;
    int64_t value;
};

// Every problem of the value is reported, an undefined symbol included.
Evaluated evaluate(PassState& state, int line, const std::string& text)
{
    ExpressionValue value;
    std::string error;
    if (!evaluate_expression(text, {state.symbols, location_counter(state)}, value, error)) {
        add_pass_error(state, line, error);
        // The zero lets callers that do not look at ok go on and emit their usual number of bytes.
        return {false, false, 0};
    }
    // Forward references land here in the first pass too, but that pass's errors are dropped, so
    // the user sees only symbols still unknown in the last one.
    if (!value.known)
        add_pass_error(state, line, "undefined symbol '" + value.undefined_symbol + "'");
    return {true, value.known, value.value};
}

// Callers that emit data ignore the result: the error is recorded, and the low bits go out anyway
// to keep the length.
bool check_value(PassState& state, int line, int64_t value, int64_t low, int64_t high, const std::string& what)
{
    std::string error;
    if (check_range(value, low, high, what, error))
        return true;
    add_pass_error(state, line, error);
    return false;
}

// Raises both byte_count and advance, unlike RMB, which raises advance alone.
void emit(PassState& state, Placement& placement, uint8_t byte)
{
    state.bytes.push_back(byte);
    ++placement.byte_count;
    ++placement.advance;
}

bool needs_operand(PassState& state, const Statement& statement)
{
    if (!statement.operand.empty())
        return true;
    add_pass_error(state, statement.line, statement.mnemonic + " needs an operand");
    return false;
}

// Each list item yields one byte or one word whatever is wrong with its value, so the length
// depends only on the number of items and not on symbols.
void run_data(const Statement& statement, PassState& state, Placement& placement, bool words)
{
    if (!needs_operand(state, statement))
        return;
    for (const std::string& piece : split_list(statement.operand)) {
        Evaluated v = evaluate(state, statement.line, piece);
        if (words) {
            // The limits accept signed and unsigned readings alike: -2 and $FFFE both give $FF
            // then $FE, high byte first as the 6809 expects.
            check_value(state, statement.line, v.value, -32768, 0xFFFF, "a word");
            emit(state, placement, static_cast<uint8_t>(v.value >> 8));
            emit(state, placement, static_cast<uint8_t>(v.value));
        } else {
            check_value(state, statement.line, v.value, -128, 0xFF, "a byte");
            emit(state, placement, static_cast<uint8_t>(v.value));
        }
    }
}

void run_fcc(const Statement& statement, PassState& state, Placement& placement)
{
    const std::string& text = statement.operand;
    // The first character is the delimiter and must return as the last. /AB/ emits the characters
    // at 1 and 2, while // is accepted and emits nothing.
    if (text.size() < 2 || text.back() != text[0]) {
        add_pass_error(state, statement.line, "FCC needs a delimited string, as in FCC \"TEXT\" or FCC /TEXT/");
        return;
    }
    for (size_t i = 1; i + 1 < text.size(); ++i)
        emit(state, placement, static_cast<uint8_t>(text[i]));
}

// A count for RMB and FILL: 0 to a whole address space.
int64_t count_of(PassState& state, int line, const std::string& text)
{
    Evaluated v = evaluate(state, line, text);
    // A bad count becomes 0, so it reserves nothing and the statements after it do not move. The
    // upper limit also bounds the loop in FILL.
    if (!v.ok || !check_value(state, line, v.value, 0, 0x10000, "a count"))
        return 0;
    return v.value;
}

void run_section(const Statement& statement, PassState& state)
{
    std::string name = to_upper(statement.operand);
    if (name == "COLOR")
        name = "COLOUR";
    for (int i = 0; i < section_count; ++i) {
        if (name == section_ranges[i].name) {
            // Each section has its own counter, so returning to one continues where it stopped in
            // this pass.
            state.section = static_cast<Section>(i);
            return;
        }
    }
    // After an unknown name the current section stays selected.
    add_pass_error(state, statement.line,
                   "unknown section '" + statement.operand + "' (MAIN, COLOUR, BANK4, BANK5, BANK6 or BANK7)");
}

// ORG and SECTION call this after moving the counter, the data directives before adding to it, so
// the label names the new address or the first byte.
void define_label_here(PassState& state, const Program& program, const Statement& statement)
{
    if (!statement.label.empty())
        define_in_pass(state, program, statement.label, {true, location_counter(state)}, SymbolKind::label,
                       statement.line);
}

}  // namespace

const SectionRange& section_range(Section section) { return section_ranges[static_cast<int>(section)]; }

// Instructions, directives and command-line definitions all pass through here, so a duplicate is
// reported in one way. A first_line still below zero means the earlier definition came from
// run_pass's command-line loop.
void define_in_pass(PassState& state, const Program& program, const std::string& name, SymbolValue value,
                    SymbolKind kind, int line)
{
    int first_line = -1;
    if (define_symbol(*state.symbols, name, value, kind, line, first_line))
        return;
    add_pass_error(state, line,
                   "symbol '" + name + "' defined twice (first " +
                       (first_line < 0 ? std::string("on the command line") : "at " + line_location(program, first_line)) +
                       ")");
}

// Works in two stages. The first switch takes the directives that give their label a value other
// than the current address, or that move the counter first, and returns. The others fall through
// to the common label definition and then run in the second switch.
void run_directive(const Program& program, const Statement& statement, PassState& state, Placement& placement)
{
    int line = statement.line;
    switch (statement.directive) {
    case Directive::EQU:
    case Directive::SET: {
        if (statement.label.empty()) {
            add_pass_error(state, line, statement.mnemonic + " needs a label");
            return;
        }
        if (!needs_operand(state, statement))
            return;
        Evaluated v = evaluate(state, line, statement.operand);
        // Passing v.known on makes an EQU of a forward symbol unknown as well in this pass,
        // instead of giving it a wrong number that looks final.
        define_in_pass(state, program, statement.label, {v.known, v.value},
                       statement.directive == Directive::EQU ? SymbolKind::equ : SymbolKind::set, line);
        placement.value = v.value;
        return;
    }
    case Directive::ORG: {
        if (needs_operand(state, statement)) {
            Evaluated v = evaluate(state, line, statement.operand);
            if (v.ok && check_value(state, line, v.value, 0, 0xFFFF, "an address"))
                location_counter(state) = v.value;
            // run_pass sets the counter from placement.address plus advance when this returns, so
            // the address must be refreshed; with the old one the ORG would be undone.
            placement.address = location_counter(state);
            placement.value = location_counter(state);
        }
        define_label_here(state, program, statement);
        return;
    }
    case Directive::SECTION:
        if (needs_operand(state, statement))
            run_section(statement, state);
        // run_pass filled these in for the old section. Left as they were, the old section's
        // address would overwrite the new section's counter.
        placement.section = state.section;
        placement.address = location_counter(state);
        define_label_here(state, program, statement);
        return;
    default:
        break;
    }
    define_label_here(state, program, statement);
    switch (statement.directive) {
    case Directive::FCB: run_data(statement, state, placement, false); return;
    case Directive::FDB: run_data(statement, state, placement, true); return;
    case Directive::FCC: run_fcc(statement, state, placement); return;
    case Directive::RMB:
        // Only the address moves: RMB 3 at $2000 puts the next statement at $2003 and adds nothing
        // to state.bytes.
        if (needs_operand(state, statement))
            placement.advance = count_of(state, line, statement.operand);
        return;
    case Directive::FILL: {
        std::vector<std::string> pieces = split_list(statement.operand);
        if (pieces.size() != 2) {
            add_pass_error(state, line, "FILL needs a value and a count, as in FILL $FF,16");
            return;
        }
        // The value is evaluated and checked before the count, so that problems in both operands
        // are reported, and even when the count is 0.
        Evaluated value = evaluate(state, line, pieces[0]);
        check_value(state, line, value.value, -128, 0xFF, "a byte");
        int64_t count = count_of(state, line, pieces[1]);
        for (int64_t i = 0; i < count; ++i)
            emit(state, placement, static_cast<uint8_t>(value.value));
        return;
    }
    case Directive::SETDP: {
        if (!needs_operand(state, statement))
            return;
        Evaluated v = evaluate(state, line, statement.operand);
        // The operand is the page number, not an address: $20 selects $2000-$20FF. It applies to
        // the statements that follow, and a value out of range leaves the page unchanged.
        if (check_value(state, line, v.value, 0, 0xFF, "a direct page"))
            state.dp = static_cast<uint8_t>(v.value);
        placement.value = v.value;
        return;
    }
    case Directive::END:
        // The operand is optional; without it end_address keeps its earlier state.
        if (!statement.operand.empty()) {
            Evaluated v = evaluate(state, line, statement.operand);
            if (check_value(state, line, v.value, 0, 0xFFFF, "a start address"))
                state.end_address = v.value;
        }
        return;
    default:
        return;  // INCLUDE: its lines follow it; only its label is left here
    }
}
