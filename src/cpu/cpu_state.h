// The processor's register file: the one instance that the machine runs.
#pragma once

#include "cpu/registers.h"

extern CpuState cpu;

// PC: reset vector; CC: I only. Nothing else changes.
void cpu_reset();
