// One line of source split into its fields, in the Motorola layout:
//   [label[:]]  mnemonic  [operand]  [comment]
// A label starts in the first column (or ends with ':'); a line whose first character
// that is not blank is '*' or ';' is a comment; after the operand the rest of the line is
// a comment. The operand ends at a blank, except around a comma (FCB 1, 2) and
// inside "..." or a 'c character; FCC's operand runs to its closing delimiter.
#pragma once

#include <string>

struct SourceFields {
    std::string label;     // as written, without ':'
    std::string mnemonic;  // upper case
    std::string operand;
};

// False with a message in error when the line cannot be split (an unclosed string).
bool split_source_line(const std::string& line, SourceFields& fields, std::string& error);

bool is_symbol_start(char c);
bool is_symbol_char(char c);
bool is_valid_symbol(const std::string& name);
std::string to_upper(std::string text);
