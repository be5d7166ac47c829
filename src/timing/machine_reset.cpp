/*
 * Puts fresh records over the old ones, so nothing set by an earlier run carries over, and gives
 * up the file hold last, when everything is in place.
 */
#include "timing/machine_reset.h"

#include "base/shared_state.h"
#include "cpu/cpu_state.h"
#include "machine/keyboard.h"
#include "machine/memory_map.h"
#include "snapshot/mr5_layout.h"
#include "timing/frame_runner.h"
#include "video/frame_buffer.h"

void reset_machine()
{
    machine = MachineMemory{};
    machine.video_window = VideoWindow::colour_plane;
    machine.cart_bank = CartBank::internal;
    bus_remap();
    cpu = CpuState{};
    snapshot_leftovers = SnapshotLeftovers{};

    clear_key_matrix();
    rebuild_scan_code_map();

    for (uint32_t i = 0; i < sample_ring_size; ++i)
        store_sample(i, 0);
    sample_ring.write_index.store(0, std::memory_order_relaxed);
    set_sound_level(0);
    light_pen.mouse_x.store(0, std::memory_order_relaxed);
    light_pen.mouse_y.store(0, std::memory_order_relaxed);
    light_pen.left_button.store(0, std::memory_order_relaxed);
    instruction_count = 0;

    // All sixteen colours are zero until build_palette runs, so a drawing made before then comes
    // out black.
    palette = Palette{};
    create_frame_buffer();

    release_file_hold();
}
