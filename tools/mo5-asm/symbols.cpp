/*
 * Keeps two values for each symbol, the current one and that of the end of the previous pass. A
 * pass is begun, symbols are defined and looked up, and then it is ended, which saves the values
 * for the next pass and tells whether any changed.
 */
#include "symbols.h"

SymbolValue look_up_symbol(const SymbolTable& table, const std::string& name)
{
    auto found = table.symbols.find(name);
    if (found == table.symbols.end())
        return {};
    const Symbol& symbol = found->second;
    if (symbol.pass == table.pass)
        return {symbol.known, symbol.value};
    // Covers a forward reference. A symbol last defined two or more passes ago counts as unknown.
    if (symbol.pass == table.pass - 1)
        return {symbol.known_before, symbol.value_before};
    return {};
}

bool define_symbol(SymbolTable& table, const std::string& name, SymbolValue value, SymbolKind kind, int line,
                   int& first_line)
{
    // A new entry has pass 0, so begin_symbol_pass must have run first, or the entry would look
    // already defined.
    Symbol& symbol = table.symbols[name];
    if (symbol.pass == table.pass) {
        if (kind != SymbolKind::set || symbol.kind != SymbolKind::set) {
            first_line = symbol.line;
            return false;
        }
    } else {
        // Set by the first definition of the pass only, so later SETs change the value but not the
        // line.
        symbol.kind = kind;
        symbol.pass = table.pass;
        symbol.line = line;
    }
    symbol.value = value.value;
    symbol.known = value.known;
    return true;
}

void begin_symbol_pass(SymbolTable& table) { ++table.pass; }

bool end_symbol_pass(SymbolTable& table)
{
    bool changed = false;
    for (auto& [name, symbol] : table.symbols) {
        if (symbol.pass != table.pass)
            continue;
        // Becoming known counts as a change even when the value is still 0.
        changed = changed || symbol.value != symbol.value_before || symbol.known != symbol.known_before;
        symbol.value_before = symbol.value;
        symbol.known_before = symbol.known;
    }
    return changed;
}
