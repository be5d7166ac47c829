// The passes: each runs every statement with the symbols of the pass before, until a
// pass changes neither a statement's length nor a symbol's value. Lengths only grow
// from pass to pass (a form that held its value stays, even when a shorter one would do
// later), so the passes end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pass_state.h"
#include "program.h"

struct Define {
    std::string name;
    int64_t value;
};

struct Assembly {
    std::vector<uint8_t> bytes;          // of every statement, in order
    std::vector<Placement> placements;   // one per statement of the program
    std::optional<int64_t> end_address;  // END's operand
    SymbolTable symbols;
    int passes = 0;
};

// False with every problem of the last pass in errors (sorted by line).
bool assemble(const Program& program, const std::vector<Define>& defines, Assembly& assembly,
              std::vector<AsmError>& errors);
