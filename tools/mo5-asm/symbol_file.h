// The symbol file: every label, EQU and SET name of the program with its value, as
// source lines that a program can INCLUDE and that mo5-run --symbols and mo5-dis
// --symbols read. Labels come first, by address, then the other names in source order.
//
//   * Symbols of demo.s: labels by address, then EQU and SET names
//   demo_start      EQU     $C000
//   PORTA           EQU     $A7C0
#pragma once

#include <string>

#include "assembler.h"
#include "program.h"

std::string format_symbol_file(const Program& program, const Assembly& assembly);
