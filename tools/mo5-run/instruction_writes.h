// The bytes an instruction stores, worked out before it runs from its decoding and the
// registers: the watch of the debugger and the warnings look at them, so the bus and
// the processor's step stay as they are.
#pragma once

#include <cstdint>

#include "decoder.h"

// length bytes from start on, wrapping at 0xFFFF; length 0 for none.
struct WriteRange {
    uint16_t start = 0;
    uint16_t length = 0;
};

bool range_holds(const WriteRange& range, uint16_t address);
bool ranges_meet(const WriteRange& a, const WriteRange& b);

// The memory the instruction at cpu.PC stores into: a store or a read-modify-write at
// its effective address, what PSHS and PSHU push, the return address of JSR, BSR and
// LBSR, the 12 bytes of SWI, SWI2 and SWI3. Pointers of indirect modes are read
// without side effects. Nothing for a byte that is no instruction.
WriteRange instruction_writes(const DecodedInstruction& instruction);

// What the IRQ at the end of a frame stacks, when it is entered (I clear): 12 bytes
// below S.
WriteRange irq_entry_writes();
// What the light-pen position trap writes: the two words at S+6 and S+8, with S after
// the trap.
WriteRange light_pen_position_writes();
