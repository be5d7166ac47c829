// What mo5-asm does once its command line is parsed: read the source, assemble it and
// write the output (and the listing).
#pragma once

#include "options.h"

// The exit status: 0, 1 for errors in the source (printed as FILE:LINE: MESSAGE), 2 for
// file errors.
int run_assembler(const AsmOptions& options);
