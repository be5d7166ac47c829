// The handlers of the opcode rows 0xC to 0xF (see cpu/opcode_handlers.h).
#include "cpu/opcode_rows.h"

COMPILE_OPCODE_ROW(0xC)
COMPILE_OPCODE_ROW(0xD)
COMPILE_OPCODE_ROW(0xE)
COMPILE_OPCODE_ROW(0xF)
