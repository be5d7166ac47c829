// The handlers of the opcode rows 0x8 to 0xB (see cpu/opcode_handlers.h).
#include "cpu/opcode_rows.h"

COMPILE_OPCODE_ROW(0x8)
COMPILE_OPCODE_ROW(0x9)
COMPILE_OPCODE_ROW(0xA)
COMPILE_OPCODE_ROW(0xB)
