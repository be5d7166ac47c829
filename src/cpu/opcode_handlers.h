// The two handlers of each page-1 opcode, one per code stream (see cpu_step), on the
// machine's register file. They are defined in cpu/opcode_rows.h and compiled in four
// files of four opcode rows each (opcode_rows_*.cpp), which build in parallel; step.cpp
// only takes their addresses.
#pragma once

#include <cstdint>

#include "cpu/step.h"

namespace step_detail {

template <unsigned OPCODE>
MO5_HANDLER_ABI StepOutcome execute_from_bus(uint16_t pc);

template <unsigned OPCODE>
MO5_HANDLER_ABI StepOutcome execute_prefetched(uint32_t opcode_address, uint64_t bytes);

}  // namespace step_detail
