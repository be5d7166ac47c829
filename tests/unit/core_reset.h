// Puts the emulator core and the headless platform back to a known state between
// tests: default settings, empty machine, free holds, quiet platform.
#pragma once

#include <cstring>

#include "cpu/cpu_state.h"
#include "host/headless/headless_control.h"
#include "base/settings.h"
#include "machine/keyboard.h"
#include "machine/memory.h"
#include "timing/frame_runner.h"
#include "base/shared_state.h"

constexpr const char* test_program_path = "/opt/mo5/bin/mo5";

inline void reset_core()
{
    headless_reset();
    headless_set_program_path(test_program_path);
    apply_default_settings();
    release_file_hold();
    std::memset(&machine, 0, sizeof machine);
    machine.video_window = VideoWindow::colour_plane;
    machine.cart_bank = CartBank::internal;
    bus_remap();
    cpu = CpuState{};
    for (uint32_t i = 0; i < sample_ring_size; ++i)
        store_sample(i, 0);
    sample_ring.write_index.store(0);
    set_sound_level(0);
    light_pen.mouse_x.store(0);
    light_pen.mouse_y.store(0);
    light_pen.left_button.store(0);
    instruction_count = 0;
    instructions_per_sample = compute_instructions_per_sample(100);
    clear_key_matrix();
    rebuild_scan_code_map();
}
