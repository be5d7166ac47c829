// The symbol file: every label, EQU and SET name of the program with its value, as
// source lines that a program can INCLUDE and that mo5-run --symbols and mo5-dis
// --symbols read. Labels come first, by address, then the other names in source order
// (those of an included file where it is included).
//
//   * Symbols of demo.s
//   * Labels, by address
//   demo_start      EQU     $C000
//   * EQU and SET names, in source order
//   PORTA           EQU     $A7C0
#pragma once

#include <string>

#include "assembler.h"
#include "program.h"

std::string format_symbol_file(const Program& program, const Assembly& assembly);

// The comment line that begins the EQU and SET names, for the readers of the file.
constexpr const char* symbol_file_constants_heading = "* EQU and SET names, in source order";
