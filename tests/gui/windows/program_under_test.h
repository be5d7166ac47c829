// The program that the shared tests (../shared/) drive in this test executable:
// mo5.exe under Wine. This folder comes before ../ on the include path.
#pragma once

#include "windows_program.h"

using ProgramUnderTest = WindowsProgram;
