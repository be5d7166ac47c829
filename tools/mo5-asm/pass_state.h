// What one pass over the statements builds: the location counters, the bytes of every
// statement and where they go, and the problems found.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "program.h"
#include "symbols.h"

// Where bytes go: the 64 KB image, the colour plane behind 0x0000-0x1FFF, or one of the
// extra cartridge banks behind 0xB000-0xEFFF.
enum class Section : uint8_t { main, colour, bank4, bank5, bank6, bank7 };
constexpr int section_count = 6;

struct SectionRange {
    const char* name;
    int64_t low, high;  // the addresses that the section holds
};
const SectionRange& section_range(Section section);

// A statement's result in the pass.
struct Placement {
    Section section = Section::main;
    int64_t address = 0;  // the location counter at the start of the statement
    uint32_t offset = 0;  // of its bytes in PassState::bytes
    uint32_t byte_count = 0;
    int64_t advance = 0;  // how far the location counter moved (RMB: without bytes)
    std::optional<int64_t> value;  // EQU, SET, ORG: for the listing
};

struct PassState {
    SymbolTable* symbols = nullptr;
    Section section = Section::main;
    int64_t location[section_count] = {};
    uint8_t dp = 0;
    std::vector<uint8_t> bytes;
    std::vector<Placement> placements;
    std::optional<int64_t> end_address;
    std::vector<AsmError> errors;
};

inline int64_t& location_counter(PassState& state) { return state.location[static_cast<int>(state.section)]; }

inline void add_pass_error(PassState& state, int line, const std::string& message)
{
    state.errors.push_back({line, message});
}

// Defines a label or an EQU/SET name, reporting a second definition.
void define_in_pass(PassState& state, const Program& program, const std::string& name, SymbolValue value,
                    SymbolKind kind, int line);

// Runs a directive. The label of EQU and SET is the directive's; others define theirs
// at the location counter first (ORG and SECTION after they take effect).
void run_directive(const Program& program, const Statement& statement, PassState& state, Placement& placement);
