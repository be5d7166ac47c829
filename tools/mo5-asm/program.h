// The source as the passes see it: every line of the main file and of the files it
// includes, in order, each split into its fields, up to END.
#pragma once

#include <string>
#include <vector>

#include "instruction_table.h"
#include "operand.h"

struct SourceLine {
    int file;    // index into Program::files
    int number;  // from 1
    std::string text;
};

// A problem of one line (line: index into Program::lines, or -1 for none).
struct AsmError {
    int line;
    std::string message;
};

enum class Directive : uint8_t { none, ORG, EQU, SET, FCB, FDB, FCC, RMB, FILL, SETDP, INCLUDE, END, SECTION };

struct Statement {
    int line;
    std::string label;
    std::string mnemonic;
    std::string operand;
    const InstructionEntry* instruction = nullptr;  // or a directive, or neither (a label alone)
    Directive directive = Directive::none;
    Operand parsed;  // of an instruction
};

struct Program {
    std::vector<std::string> files;  // as named: the main file, then each INCLUDE
    std::vector<SourceLine> lines;
    std::vector<Statement> statements;
};

// Reads the main file and its includes. An INCLUDE names its file relative to the
// including file's directory, or else to the first directory of search_path that holds
// it (mo5-asm: the -I directories, then its own directory, where mo5.inc is installed).
// The main file must be readable. False with every problem in errors: unreadable or
// recursive includes, unknown mnemonics, bad labels, operands that are no addressing
// mode of their instruction.
bool load_program(const std::string& path, Program& program, std::vector<AsmError>& errors,
                  const std::vector<std::string>& search_path = {});

Directive find_directive(const std::string& mnemonic);

// "FILE:LINE: MESSAGE"
std::string format_error(const Program& program, const AsmError& error);
std::string line_location(const Program& program, int line);
