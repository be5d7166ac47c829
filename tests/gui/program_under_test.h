// The program that the shared tests (shared/) drive in this test executable: the GTK
// program. The Windows tests' executable finds windows/program_under_test.h instead,
// which comes first on its include path.
#pragma once

#include "desktop_program.h"

using ProgramUnderTest = DesktopProgram;
