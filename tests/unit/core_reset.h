// Puts the emulator core and the headless platform back to a known state between
// tests: default settings and the default timer set-up, an empty machine, free holds,
// a quiet platform.
#pragma once

#include "base/settings.h"
#include "base/shared_state.h"
#include "cpu/cpu_state.h"
#include "host/headless/headless_control.h"
#include "host/host_input.h"
#include "machine/keyboard.h"
#include "machine/memory.h"
#include "timing/frame_runner.h"
#include "timing/machine_reset.h"

constexpr const char* test_program_path = "/opt/mo5/bin/mo5";

inline void reset_core()
{
    headless_reset();
    headless_set_program_path(test_program_path);
    apply_default_settings();
    instructions_per_sample = compute_instructions_per_sample(settings.speed_percent);
    host_release_held_keys();  // the host keyboard's state, above the machine
    reset_machine();
}
