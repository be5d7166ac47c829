/*
 * Splits a source line by moving one index from left to right over the label, the mnemonic and the
 * operand. The mnemonic decides how the operand is read: FCC takes its text up to a delimiter of
 * its own choice, while other operands end at a blank or a semicolon outside quotes. The splitter
 * does not check that a label is well formed; is_valid_symbol is there for callers that need it.
 */
#include "source_line.h"

#include <cctype>

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

size_t skip_blanks(const std::string& line, size_t at)
{
    while (at < line.size() && is_blank(line[at]))
        ++at;
    return at;
}

// A semicolon ends a word even without a blank before it, so "NOP;wait" gives NOP.
size_t word_end(const std::string& line, size_t at)
{
    while (at < line.size() && !is_blank(line[at]) && line[at] != ';')
        ++at;
    return at;
}

// FCC /text/: any delimiter, blanks included in the text.
bool read_delimited(const std::string& line, size_t at, std::string& operand, std::string& error)
{
    // A missing operand is no error here: the operand stays empty and the caller has to notice.
    if (at >= line.size() || line[at] == ';')
        return true;
    char delimiter = line[at];
    size_t close = line.find(delimiter, at + 1);
    if (close == std::string::npos) {
        error = std::string("missing closing ") + delimiter;
        return false;
    }
    // Both delimiters stay in the operand, so /AB/ is returned with its slashes.
    operand = line.substr(at, close + 1 - at);
    return true;
}

// Copies the operand in runs from start to at and leaves out the blanks between runs. For "1 , 2"
// the runs are "1", "," and "2", which gives "1,2".
bool read_operand(const std::string& line, size_t at, std::string& operand, std::string& error)
{
    size_t start = at;
    bool after_comma = false;
    while (at < line.size()) {
        char c = line[at];
        if (c == ';')
            break;
        if (is_blank(c)) {
            // blanks around a comma stay inside the operand: FCB 1 , 2
            size_t next = skip_blanks(line, at);
            // A blank ends the operand unless a comma stands on one side of it, so "1 2" gives "1"
            // and the rest is comment.
            if (!after_comma && (next >= line.size() || line[next] != ','))
                break;
            operand += line.substr(start, at - start);
            at = next;
            start = at;
            continue;
        }
        after_comma = c == ',';
        if (c == '"') {
            size_t close = line.find('"', at + 1);
            if (close == std::string::npos) {
                error = "missing closing \"";
                return false;
            }
            // Jumps past the closing quote, so blanks, commas and semicolons in the string are not
            // examined.
            at = close + 1;
            continue;
        }
        if (c == '\'') {
            // 'c, or 'c' with the closing quote
            at += at + 1 < line.size() ? 2 : 1;
            if (at < line.size() && line[at] == '\'')
                ++at;
            continue;
        }
        ++at;
    }
    operand += line.substr(start, at - start);
    return true;
}

}  // namespace

// The cast is needed because isalpha is undefined for negative char values, which bytes above 127
// can be.
bool is_symbol_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

bool is_symbol_char(char c) { return is_symbol_start(c) || std::isdigit(static_cast<unsigned char>(c)); }

bool is_valid_symbol(const std::string& name)
{
    if (name.empty() || !is_symbol_start(name[0]))
        return false;
    for (char c : name) {
        if (!is_symbol_char(c))
            return false;
    }
    return true;
}

std::string to_upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool split_source_line(const std::string& line, SourceFields& fields, std::string& error)
{
    fields = {};
    size_t at = skip_blanks(line, 0);
    if (at >= line.size() || line[at] == '*' || line[at] == ';')
        return true;
    size_t end = word_end(line, at);
    std::string first = line.substr(at, end - at);
    // The size test keeps an indented lone ":" from becoming an empty label.
    bool labelled = at == 0 || (first.size() > 1 && first.back() == ':');
    if (labelled) {
        fields.label = first.back() == ':' ? first.substr(0, first.size() - 1) : first;
        at = skip_blanks(line, end);
        end = word_end(line, at);
    }
    // After a label alone, at is at the end or at a semicolon, so the mnemonic comes out empty.
    fields.mnemonic = to_upper(line.substr(at, end - at));
    at = skip_blanks(line, end);
    if (fields.mnemonic == "FCC")
        return read_delimited(line, at, fields.operand, error);
    return read_operand(line, at, fields.operand, error);
}
