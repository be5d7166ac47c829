/*
 * Builds the listing as one string, with a row for each source line and extra rows for longer
 * data. format_listing first maps lines to statements, then shows a line as bare text, as a value,
 * or as address and bytes. append_row alone sets the column widths.
 */
#include "listing.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr uint32_t bytes_per_row = 5;
// Together with bytes_per_row this shows at most 20 bytes; further ones are left out without a
// mark.
constexpr uint32_t max_rows = 4;

std::string hex4(int64_t value)
{
    char text[8];
    // The mask keeps the text at four digits, so -1 prints as FFFF.
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value & 0xFFFF));
    return text;
}

std::string byte_column(const uint8_t* bytes, uint32_t count)
{
    std::string column;
    for (uint32_t i = 0; i < count; ++i) {
        char text[4];
        std::snprintf(text, sizeof text, "%02X ", bytes[i]);
        column += text;
    }
    return column;
}

// The address takes 6 columns and the bytes 5 * 3 + 1 = 16, so the source text starts after 22.
// Trailing blanks go, which leaves an empty source line as a bare line end.
void append_row(std::string& out, const std::string& address, const std::string& column, const std::string& text)
{
    std::string row = address;
    row.resize(6, ' ');
    row += column;
    row.resize(6 + bytes_per_row * 3 + 1, ' ');
    row += text;
    while (!row.empty() && row.back() == ' ')
        row.pop_back();
    out += row;
    out += '\n';
}

}  // namespace

std::string format_listing(const Program& program, const Assembly& assembly)
{
    std::vector<int> statement_of_line(program.lines.size(), -1);
    for (size_t i = 0; i < program.statements.size(); ++i)
        statement_of_line[program.statements[i].line] = static_cast<int>(i);
    std::string out;
    for (size_t line = 0; line < program.lines.size(); ++line) {
        const std::string& text = program.lines[line].text;
        int index = statement_of_line[line];
        // Lines without a statement, and statements that have no placement, show their text only.
        if (index < 0 || index >= static_cast<int>(assembly.placements.size())) {
            append_row(out, "", "", text);
            continue;
        }
        const Statement& statement = program.statements[index];
        const Placement& placement = assembly.placements[index];
        bool shows_value = statement.directive == Directive::EQU || statement.directive == Directive::SET ||
                           statement.directive == Directive::SETDP;
        // Without a value such a directive falls through to the address row.
        if (shows_value && placement.value) {
            append_row(out, "", "= " + hex4(*placement.value), text);
            continue;
        }
        const uint8_t* bytes = assembly.bytes.data() + placement.offset;
        uint32_t count = placement.byte_count;
        append_row(out, hex4(placement.address), byte_column(bytes, std::min(count, bytes_per_row)), text);
        // The first row is already out. With 12 bytes, rows 1 and 2 add 5 and 2 more, and row 3
        // stops because 15 is not below 12.
        for (uint32_t row = 1; row < max_rows && row * bytes_per_row < count; ++row) {
            uint32_t first = row * bytes_per_row;
            append_row(out, hex4(placement.address + first),
                       byte_column(bytes + first, std::min(count - first, bytes_per_row)), "");
        }
    }
    return out;
}
