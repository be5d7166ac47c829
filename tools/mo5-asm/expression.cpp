/*
 * Evaluates an expression by recursive descent straight from the text, without building a tree.
 * Each binary level parses its operands through the next tighter level and then loops over its own
 * operators, so equal ones group to the left, while a parenthesis re-enters at the loosest level.
 * One Parser passed by reference carries the position and the first error; a false return ends the
 * parse at once. An undefined symbol does not stop it: the value goes on with known cleared. No
 * level skips spaces, so a space outside a character constant is an error.
 */
#include "expression.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "source_line.h"

namespace {

// Holds references to the text and the context, so both must outlive it. The text is never
// changed; only the position moves.
struct Parser {
    const std::string& text;
    const ExpressionContext& context;
    size_t at = 0;
    std::string error;
    int nesting = 0;  // open parentheses and unary operators being parsed
};

// Each parenthesis and each unary operator is a level of recursion: the bound keeps a
// line of thousands of them from overflowing the stack.
constexpr int max_nesting = 256;

// The final comparison makes one function serve each base: '2' ends a binary number and 'A' ends a
// decimal one.
bool is_digit_of(char c, int base)
{
    int digit;
    if (c >= '0' && c <= '9')
        digit = c - '0';
    else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
    else
        return false;
    return digit < base;
}

// Only for characters that is_digit_of has accepted. Setting bit 0x20 folds upper case into lower:
// 'B' (0x42) becomes 'b' (0x62) and gives 11.
int digit_value(char c)
{
    if (c <= '9')
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// Arithmetic wraps in 64 bits instead of overflowing.
int64_t wrapped(uint64_t value) { return static_cast<int64_t>(value); }
// Signed overflow is undefined in C++ while unsigned arithmetic wraps, so operands pass through
// here before + - * and <<, and the result returns through wrapped.
uint64_t bits(int64_t value) { return static_cast<uint64_t>(value); }

// Keeps the first message if called again, and returns false so that a caller can report and leave
// in one statement.
bool fail(Parser& p, const std::string& message)
{
    if (p.error.empty())
        p.error = message;
    return false;
}

// Gives '\0' past the end, so callers can test the next characters without checking the length.
char peek(const Parser& p, size_t ahead = 0)
{
    return p.at + ahead < p.text.size() ? p.text[p.at + ahead] : '\0';
}

// On entry the position is still at the prefix and digits_start is behind it, so that messages can
// quote the number with its '$', '%' or '0x'.
bool parse_number(Parser& p, int base, size_t digits_start, ExpressionValue& out)
{
    size_t start = p.at;
    p.at = digits_start;
    uint64_t value = 0;
    size_t first_digit = p.at;
    while (is_digit_of(peek(p), base)) {
        value = value * base + digit_value(peek(p));
        // Tested after each digit: the value before it is at most 0xFFFFFFFF, so one more digit
        // cannot wrap 64 bits unnoticed. $FFFFFFFF passes and $100000000 fails.
        if (value > 0xFFFFFFFFull)
            return fail(p, "number '" + p.text.substr(start) + "' is too large");
        ++p.at;
    }
    // A prefix without digits fails here. So does a symbol character right behind the digits, and
    // then the message quotes the whole run instead of leaving a stray name to the caller.
    if (p.at == first_digit || is_symbol_char(peek(p))) {
        size_t end = p.at;
        while (end < p.text.size() && is_symbol_char(p.text[end]))
            ++end;
        return fail(p, "bad number '" + p.text.substr(start, end - start) + "'");
    }
    out = {true, static_cast<int64_t>(value), ""};
    return true;
}

bool parse_or(Parser& p, ExpressionValue& out);

// Runs one nested level of the parse, within max_nesting.
template <typename Parse>
bool nested(Parser& p, Parse parse)
{
    // Level 256 still runs and level 257 fails. The count drops again after a failed parse too, so
    // it matches the levels really open.
    if (p.nesting >= max_nesting)
        return fail(p, "expression nested more than " + std::to_string(max_nesting) + " deep");
    ++p.nesting;
    bool ok = parse();
    --p.nesting;
    return ok;
}

// The left side keeps its own symbol when it is already unknown, so the result names the first
// undefined symbol in reading order.
void combine_known(ExpressionValue& left, const ExpressionValue& right)
{
    if (left.known && !right.known)
        left.undefined_symbol = right.undefined_symbol;
    left.known = left.known && right.known;
}

// Called only where an operand is due, which settles the double meaning of '*' and '%': in "**2"
// the first star is the location and the second, met by parse_product, multiplies.
bool parse_primary(Parser& p, ExpressionValue& out)
{
    char c = peek(p);
    if (c == '(') {
        ++p.at;
        if (!nested(p, [&] { return parse_or(p, out); }))
            return false;
        if (peek(p) != ')')
            return fail(p, "missing ) in '" + p.text + "'");
        ++p.at;
        return true;
    }
    if (c == '$')
        return parse_number(p, 16, p.at + 1, out);
    if (c == '%')
        return parse_number(p, 2, p.at + 1, out);
    // Must come before the decimal case, which would take the 0 alone and stop at the x.
    if (c == '0' && (peek(p, 1) == 'x' || peek(p, 1) == 'X'))
        return parse_number(p, 16, p.at + 2, out);
    if (std::isdigit(static_cast<unsigned char>(c)))
        return parse_number(p, 10, p.at, out);
    if (c == '\'') {
        if (p.at + 1 >= p.text.size())
            return fail(p, "missing character after '");
        // The cast keeps character codes above 127 positive where char is signed.
        out = {true, static_cast<unsigned char>(p.text[p.at + 1]), ""};
        p.at += 2;
        if (peek(p) == '\'')
            ++p.at;
        return true;
    }
    if (c == '*') {
        ++p.at;
        out = {true, p.context.location, ""};
        return true;
    }
    if (is_symbol_start(c)) {
        size_t start = p.at;
        while (is_symbol_char(peek(p)))
            ++p.at;
        std::string name = p.text.substr(start, p.at - start);
        SymbolValue symbol = look_up_symbol(*p.context.symbols, name);
        out = {symbol.known, symbol.value, symbol.known ? "" : name};
        return true;
    }
    if (c == '\0')
        return fail(p, p.text.empty() ? "missing value" : "missing value at the end of '" + p.text + "'");
    return fail(p, "unexpected '" + std::string(1, c) + "' in '" + p.text + "'");
}

// Operators apply from the inside out: "-~1" takes ~1 = -2 first and negates it to 2. They bind
// tighter than the binary ones, so "-7/2" is (-7)/2 = -3.
bool parse_unary(Parser& p, ExpressionValue& out)
{
    char c = peek(p);
    if (c == '-' || c == '+' || c == '~') {
        ++p.at;
        if (!nested(p, [&] { return parse_unary(p, out); }))
            return false;
        if (c == '-')
            out.value = wrapped(0 - bits(out.value));
        else if (c == '~')
            out.value = ~out.value;
        return true;
    }
    return parse_primary(p, out);
}

bool parse_product(Parser& p, ExpressionValue& out)
{
    if (!parse_unary(p, out))
        return false;
    for (;;) {
        char op = peek(p);
        if (op != '*' && op != '/' && op != '%')
            return true;
        ++p.at;
        ExpressionValue right;
        if (!parse_unary(p, right))
            return false;
        combine_known(out, right);
        if (op == '*') {
            // INT64_MIN / -1 does not fit in 64 bits and is undefined in C++, for the remainder
            // too. It shares this branch with a zero divisor: the quotient stays INT64_MIN and the
            // remainder is 0.
            out.value = wrapped(bits(out.value) * bits(right.value));
        } else if (right.value == 0 || (right.value == -1 && out.value == INT64_MIN)) {
            // After combine_known, out.known means that both sides are known. A zero that comes
            // with an unknown side may only be provisional, so it yields 0 instead of an error.
            if (right.value == 0 && out.known)
                return fail(p, "division by zero in '" + p.text + "'");
            out.value = right.value == 0 ? 0 : op == '/' ? out.value : 0;
        } else {
            out.value = op == '/' ? out.value / right.value : out.value % right.value;
        }
    }
}

bool parse_sum(Parser& p, ExpressionValue& out)
{
    if (!parse_product(p, out))
        return false;
    for (;;) {
        char op = peek(p);
        if (op != '+' && op != '-')
            return true;
        ++p.at;
        ExpressionValue right;
        if (!parse_product(p, right))
            return false;
        combine_known(out, right);
        out.value = wrapped(op == '+' ? bits(out.value) + bits(right.value) : bits(out.value) - bits(right.value));
    }
}

bool parse_shift(Parser& p, ExpressionValue& out)
{
    if (!parse_sum(p, out))
        return false;
    for (;;) {
        char op = peek(p);
        // Both characters must match. A single '<' or '>' ends the expression here and
        // evaluate_expression then rejects it as left over.
        if ((op != '<' && op != '>') || peek(p, 1) != op)
            return true;
        p.at += 2;
        ExpressionValue right;
        if (!parse_sum(p, right))
            return false;
        combine_known(out, right);
        int64_t count = right.value;
        // C++ leaves shifts by such counts undefined. They give what shifting out each bit would:
        // -8>>64 is -1, 8>>64 is 0. A negative count is treated alike, not as a shift the other
        // way.
        if (count < 0 || count > 63)
            out.value = op == '>' && out.value < 0 ? -1 : 0;
        else
            out.value = op == '<' ? wrapped(bits(out.value) << count)
                                  : out.value >> count;
    }
}

// The three bitwise levels, lowest last: & then ^ then |.
bool parse_bitwise(Parser& p, ExpressionValue& out, int level)
{
    // The level indexes this table, and level 0 takes its operands from parse_shift. "1|6&3" first
    // makes 6&3 = 2 at level 0, then 1|2 = 3 at level 2.
    static const char operators[] = {'&', '^', '|'};
    auto operand = [&](ExpressionValue& value) {
        return level == 0 ? parse_shift(p, value) : parse_bitwise(p, value, level - 1);
    };
    if (!operand(out))
        return false;
    while (peek(p) == operators[level]) {
        ++p.at;
        ExpressionValue right;
        if (!operand(right))
            return false;
        combine_known(out, right);
        if (level == 0)
            out.value &= right.value;
        else if (level == 1)
            out.value ^= right.value;
        else
            out.value |= right.value;
    }
    return true;
}

bool parse_or(Parser& p, ExpressionValue& out) { return parse_bitwise(p, out, 2); }

}  // namespace

bool evaluate_expression(const std::string& text, const ExpressionContext& context, ExpressionValue& result,
                         std::string& error)
{
    Parser p{text, context, 0, ""};
    result = {};
    if (!parse_or(p, result)) {
        error = p.error;
        return false;
    }
    // The parse stops at the first character that no level wants, such as the ')' in "5)". The
    // result is already filled by then, so it counts only when the return is true.
    if (p.at != text.size()) {
        error = "unexpected '" + text.substr(p.at) + "' after the value in '" + text + "'";
        return false;
    }
    return true;
}
