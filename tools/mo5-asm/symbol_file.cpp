/*
 * Writes the symbols of the finished assembly as EQU lines in two groups, labels and other names.
 * The table is an unordered map, so both groups are sorted to make the text the same for the same
 * program. Only symbols defined in the table's current pass and with a known value are written.
 */
#include "symbol_file.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Points into the symbol table, which must stay unchanged while entries are in use.
struct Entry {
    const std::string* name;
    const Symbol* symbol;
};

std::string value_text(int64_t value)
{
    char text[24];
    // Subtracting as unsigned also gives the lowest int64_t a magnitude. -5 becomes "-$0005", and
    // 65536 becomes "$10000".
    uint64_t magnitude = value < 0 ? 0ull - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::snprintf(text, sizeof text, "%s$%0*llX", value < 0 ? "-" : "", magnitude > 0xFFFF ? 1 : 4,
                  static_cast<unsigned long long>(magnitude));
    return text;
}

}  // namespace

std::string format_symbol_file(const Program& program, const Assembly& assembly)
{
    std::vector<Entry> labels, others;
    for (const auto& [name, symbol] : assembly.symbols.symbols) {
        if (symbol.pass != assembly.symbols.pass || !symbol.known)
            continue;  // a name of an earlier pass only
        (symbol.kind == SymbolKind::label ? labels : others).push_back({&name, &symbol});
    }
    std::sort(labels.begin(), labels.end(), [](const Entry& a, const Entry& b) {
        return a.symbol->value != b.symbol->value ? a.symbol->value < b.symbol->value : a.symbol->line < b.symbol->line;
    });
    // Names from the command line have line -1 and so come first; the name decides between equal
    // lines.
    std::sort(others.begin(), others.end(), [](const Entry& a, const Entry& b) {
        return a.symbol->line != b.symbol->line ? a.symbol->line < b.symbol->line : *a.name < *b.name;
    });
    std::string out = "* Symbols of " + (program.files.empty() ? std::string("the source") : program.files[0]) + "\n";
    for (const std::vector<Entry>* group : {&labels, &others}) {
        out += group == &labels ? "* Labels, by address" : symbol_file_constants_heading;
        out += '\n';
        for (const Entry& entry : *group) {
            std::string line = *entry.name + " ";
            // Pads to column 16; a longer name keeps just its one blank before EQU.
            if (line.size() < 16)
                line.resize(16, ' ');
            out += line + "EQU     " + value_text(entry.symbol->value) + "\n";
        }
    }
    return out;
}
