// The listing: every source line with the address and the bytes it assembled.
#pragma once

#include <string>

#include "assembler.h"
#include "program.h"

//   C000  86 12           start   LDA  #$12
//         = 0010          size    EQU  16
// Long data continues on the following lines, five bytes each, up to 20 bytes.
std::string format_listing(const Program& program, const Assembly& assembly);
