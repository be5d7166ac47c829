// The symbol table across passes. Each pass defines every symbol again; a symbol used
// before its definition in the current pass takes the value it had at the end of the
// previous pass, so forward references resolve from the second pass on.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

enum class SymbolKind { label, equ, set, command_line };

struct Symbol {
    int64_t value = 0;
    bool known = false;        // false: its expression used a symbol still without a value
    int64_t value_before = 0;  // at the end of the previous pass
    bool known_before = false;
    SymbolKind kind = SymbolKind::label;
    int pass = 0;  // the last pass that defined it; 0: never
    int line = -1;  // where the current pass defined it first (-1: the command line)
};

struct SymbolTable {
    std::unordered_map<std::string, Symbol> symbols;
    int pass = 0;
};

struct SymbolValue {
    bool known = false;
    int64_t value = 0;
};

SymbolValue look_up_symbol(const SymbolTable& table, const std::string& name);

// Defines name in the current pass. False when it is already defined in this pass and
// not both definitions are SETs; first_line then names the earlier definition.
bool define_symbol(SymbolTable& table, const std::string& name, SymbolValue value, SymbolKind kind, int line,
                   int& first_line);

void begin_symbol_pass(SymbolTable& table);
// True when some symbol ended this pass with another value than the pass before.
bool end_symbol_pass(SymbolTable& table);
