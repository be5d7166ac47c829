// The handlers of the opcode rows 0x4 to 0x7 (see cpu/opcode_handlers.h).
#include "cpu/opcode_rows.h"

COMPILE_OPCODE_ROW(0x4)
COMPILE_OPCODE_ROW(0x5)
COMPILE_OPCODE_ROW(0x6)
COMPILE_OPCODE_ROW(0x7)
