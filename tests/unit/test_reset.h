// Where every unit test case starts: the emulator's one reset, with what a test also
// needs around it: default settings and the default timer set-up, a quiet headless
// platform with a known program path, and the frames free to run (as after a load).
#pragma once

#include "base/settings.h"
#include "base/shared_state.h"
#include "cpu/cpu_state.h"
#include "host/emulator_reset.h"
#include "host/headless/headless_control.h"
#include "machine/keyboard.h"
#include "machine/memory.h"
#include "snapshot/machine_reset.h"
#include "timing/frame_runner.h"

constexpr const char* test_program_path = "/opt/mo5/bin/mo5";

inline void reset_for_test()
{
    headless_reset();
    headless_set_program_path(test_program_path);
    apply_default_settings();
    instructions_per_sample = compute_instructions_per_sample(settings.speed_percent);
    reset_emulator();
    release_file_hold();
}
