// The command line of mo5-asm.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assembler.h"
#include "output_formats.h"

struct AsmOptions {
    std::string source_path;
    std::string output_path;  // the default already filled in
    std::string listing_path;
    std::string symbols_path;
    std::vector<std::string> include_dirs;  // -I, in order
    bool binary = false;
    bool help = false;
    std::vector<Define> defines;
    SnapshotRegisters registers;
    bool pc_given = false;
};

// Fills options from argv[1..]; false with a one-line message in error when the
// command line is wrong. With --help the rest of the line is not required.
bool parse_asm_options(int argc, char** argv, AsmOptions& options, std::string& error);

std::string asm_usage_text();
