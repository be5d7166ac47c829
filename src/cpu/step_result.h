// What one instruction leaves. 0: executed. Otherwise the invalid opcode that was not
// executed (a page-1 value, or 0x1010 / 0x1111 for a byte refused after a prefix),
// with PC already past it.
#pragma once

#include <cstdint>

using StepResult = int;

constexpr StepResult step_executed = 0;
constexpr StepResult refused_page_10 = 0x1010;
constexpr StepResult refused_page_11 = 0x1111;

// What an instruction body leaves: the new PC (below 0x10000, held in a full register
// so that the caller does not widen it again) and the step's result.
struct StepOutcome {
    uint64_t pc;
    StepResult result;
};
