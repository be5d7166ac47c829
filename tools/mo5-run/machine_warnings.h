// Hints where a program is probably wrong, each given once: a store to a port while its
// control register selects the data-direction register, a store to I/O that nothing
// takes, execution of the colour plane or of the I/O page. They change nothing.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "decoder.h"
#include "instruction_writes.h"

struct MachineWarnings {
    std::set<uint32_t> given;  // what was said already: its kind and address
};

// The hints for the instruction about to run at cpu.PC, which stores into writes;
// only those not given before.
void check_instruction(MachineWarnings& warnings, const DecodedInstruction& instruction, const WriteRange& writes,
                       std::vector<std::string>& hints);
