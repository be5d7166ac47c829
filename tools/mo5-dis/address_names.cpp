/*
 * Reads names and values from a symbol file or a listing and keeps them for lookup in both
 * directions. Each line is tried first as an EQU line, then as a listing row, and lines that fit
 * neither are skipped. Names are collected as labels or constants before any is stored, because
 * labels take precedence at an address wherever they stand in the text. Lookup by name also covers
 * values that are no 16-bit address.
 */
#include "address_names.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "file_checks.h"
#include "source_line.h"
#include "symbol_file.h"

namespace {

struct NamedValue {
    std::string name;
    int64_t value;
};

std::vector<std::string> words_of(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The character must already have passed isxdigit or isdigit; "c" gives 12.
int digit_value(unsigned char c) { return std::isdigit(c) ? c - '0' : std::toupper(c) - 'A' + 10; }

// Reads exactly count digits from a fixed column and ignores what follows them.
bool hex_digits(const std::string& text, size_t at, size_t count, int64_t& value)
{
    if (text.size() < at + count)
        return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isxdigit(c))
            return false;
        value = value * 16 + digit_value(c);
    }
    return true;
}

// A value as the symbol file writes it: $hex, 0xhex or decimal, with an optional '-'.
bool parse_value(std::string text, int64_t& value)
{
    bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.erase(0, 1);
    // rfind with position 0 tests for a prefix only. The result is the prefix length, and any
    // prefix means hex.
    size_t digits = text.rfind('$', 0) == 0 ? 1 : text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0 ? 2 : 0;
    bool hex = digits > 0;
    // Rejects a value with no digits, such as "$" or "-", and one with more than 16.
    if (text.size() <= digits || text.size() > digits + 16)
        return false;
    value = 0;
    for (size_t i = digits; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (hex ? !std::isxdigit(c) : !std::isdigit(c))
            return false;
        value = value * (hex ? 16 : 10) + digit_value(c);
    }
    if (negative)
        value = -value;
    return true;
}

// NAME EQU VALUE, as mo5-asm --symbols writes it.
bool symbol_file_line(const std::vector<std::string>& words, NamedValue& constant)
{
    // The name is assigned last, once all the tests have passed, but value may be changed even
    // when the result is false. Words after the value are ignored, so a comment may follow it.
    return words.size() >= 3 && to_upper(words[1]) == "EQU" && is_valid_symbol(words[0]) &&
           parse_value(words[2], constant.value) && (constant.name = words[0], true);
}

// The listing's columns: the address in 0-3 or "= VALUE" from column 6, the source
// line from column 22.
constexpr size_t listing_value_column = 6;
constexpr size_t listing_source_column = 22;

enum class ListingName { none, label, constant };

// Takes the name from the source part of the row and the value from the columns before it. A row
// with "= A7C0" from column 6 and the source "PORTA EQU $A7C0" gives the constant PORTA, $A7C0.
ListingName listing_line(const std::string& line, NamedValue& named)
{
    // Ensures that there is a source character to test and that the columns used below exist.
    if (line.size() <= listing_source_column || line[listing_source_column - 1] != ' ')
        return ListingName::none;
    std::string source = line.substr(listing_source_column);
    if (!is_symbol_start(source[0]))
        return ListingName::none;  // no label, or a comment line
    SourceFields fields;
    std::string error;
    if (!split_source_line(source, fields, error) || !is_valid_symbol(fields.label))
        return ListingName::none;
    named.name = fields.label;
    if (line.compare(listing_value_column, 2, "= ") == 0) {
        // Other directives can have a label on a row with "= " too, but that value is not taken as
        // the label's.
        bool constant = fields.mnemonic == "EQU" || fields.mnemonic == "SET";
        return constant && hex_digits(line, listing_value_column + 2, 4, named.value) ? ListingName::constant
                                                                                    : ListingName::none;
    }
    // ORG and SECTION give their label the address after them, which the row does not show.
    if (fields.mnemonic == "ORG" || fields.mnemonic == "SECTION")
        return ListingName::none;
    // The two blanks after the digits tell an address column from longer text that happens to
    // begin with four hex digits.
    return hex_digits(line, 0, 4, named.value) && line.compare(4, 2, "  ") == 0 ? ListingName::label
                                                                                 : ListingName::none;
}

}  // namespace

// emplace keeps an existing entry, so the first value of a name and the first name of an address
// both stay. A value such as -1 or $10000 is stored by name only.
void add_name(AddressNames& names, const std::string& name, int64_t value)
{
    names.by_name.emplace(name, value);
    if (value >= 0 && value <= 0xFFFF)
        names.by_address.emplace(static_cast<uint16_t>(value), name);
}

// Accepts a null table. The pointer leads into the map, so it must not be used after that entry is
// removed, and its text follows later changes.
const std::string* name_of(const AddressNames* names, uint16_t address)
{
    if (names == nullptr)
        return nullptr;
    auto found = names->by_address.find(address);
    return found == names->by_address.end() ? nullptr : &found->second;
}

std::optional<int64_t> value_of_name(const AddressNames& names, const std::string& name)
{
    auto found = names.by_name.find(name);
    if (found == names.by_name.end())
        return std::nullopt;
    return found->second;
}

bool read_symbol_text(const std::string& text, const std::string& name, AddressNames& names, std::string& error)
{
    std::vector<NamedValue> labels, constants;
    std::istringstream in(text);
    bool symbol_file_constants = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // From this heading on, EQU lines are constants. The heading itself has EQU as its second
        // word, but "*" is no valid symbol, so it is not read as one.
        if (line == symbol_file_constants_heading)
            symbol_file_constants = true;
        NamedValue named;
        // Without the heading, every EQU line counts as a label, as labels in a symbol file are
        // written as EQU too.
        if (symbol_file_line(words_of(line), named)) {
            (symbol_file_constants ? constants : labels).push_back(named);
            continue;
        }
        ListingName kind = listing_line(line, named);
        if (kind == ListingName::label)
            labels.push_back(named);
        else if (kind == ListingName::constant)
            constants.push_back(named);
    }
    // Returns before names is touched, so a failed read adds nothing.
    if (labels.empty() && constants.empty()) {
        error = name + ": no symbols (expected a listing of mo5-asm --list or a file of mo5-asm --symbols)";
        return false;
    }
    for (const NamedValue& named : labels)
        add_name(names, named.name, named.value);
    // Of the EQU and SET names of one address the last is shown: a program's own come
    // after those of the files it includes first (mo5.inc's RAM, say, before its counter).
    std::unordered_map<uint16_t, std::string> labelled = names.by_address;
    for (const NamedValue& named : constants) {
        names.by_name.emplace(named.name, named.value);
        // Tests against the copy made before this loop, so a later constant can replace an earlier
        // one but not a label or a name present before the call. If A and then B are both $2000, B
        // is shown, unless a label has that address.
        if (named.value >= 0 && named.value <= 0xFFFF && labelled.count(static_cast<uint16_t>(named.value)) == 0)
            names.by_address[static_cast<uint16_t>(named.value)] = named.name;
    }
    return true;
}

bool read_symbol_file(const std::string& path, AddressNames& names, std::string& error)
{
    if (!check_readable_file(path, "symbol file", error))
        return false;
    // Opened as binary, so the bytes arrive unchanged; read_symbol_text removes the carriage
    // returns itself.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        error = "cannot read symbol file " + path;
        return false;
    }
    return read_symbol_text(text.str(), path, names, error);
}
