// Expressions of the operand field, evaluated in 64 bits:
//   | ^ & (lowest), << >>, + -, * / %, unary - + ~ (highest), parentheses;
//   numbers 42, $2A, 0x2A, %101010, 'c (the character's code, closing quote optional);
//   * the address of the current line; symbols.
// A value is unknown while one of its symbols is not defined yet (first pass, or an
// undefined symbol); the fields it goes into then take their smallest form.
#pragma once

#include <cstdint>
#include <string>

#include "symbols.h"

struct ExpressionContext {
    const SymbolTable* symbols;
    int64_t location;  // '*'
};

struct ExpressionValue {
    bool known = true;
    int64_t value = 0;
    std::string undefined_symbol;  // the first symbol without a value, when not known
};

// Evaluates the whole text. False with a message in error for bad syntax or a division
// by zero; an undefined symbol is not an error here (see undefined_symbol).
bool evaluate_expression(const std::string& text, const ExpressionContext& context, ExpressionValue& result,
                         std::string& error);
