// The handlers of the opcode rows 0x0 to 0x3 (see cpu/opcode_handlers.h).
#include "cpu/opcode_rows.h"

COMPILE_OPCODE_ROW(0x0)
COMPILE_OPCODE_ROW(0x1)
COMPILE_OPCODE_ROW(0x2)
COMPILE_OPCODE_ROW(0x3)
