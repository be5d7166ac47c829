// Executes one instruction. 0: executed. Otherwise the invalid opcode that was not
// executed (a page-1 value, or 0x1010 / 0x1111 for a byte refused after a prefix),
// with PC already past it.
#pragma once

#include <cstdint>

using StepResult = int;

constexpr StepResult step_executed = 0;
constexpr StepResult refused_page_10 = 0x1010;
constexpr StepResult refused_page_11 = 0x1111;

StepResult cpu_step();

// The bytes behind the prefixes 0x10 and 0x11, with PC on the byte after the prefix.
StepResult execute_page_10();
StepResult execute_page_11();
