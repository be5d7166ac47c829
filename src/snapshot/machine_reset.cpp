/*
 * Puts the machine's records back to a known state, at one of two depths. A whole reset empties
 * them first. Both kinds then release the keys and select the default plane and bank; only a reset
 * before a load goes on to the processor and the direction registers.
 */
#include "snapshot/machine_reset.h"

#include "base/shared_state.h"
#include "cpu/cpu_state.h"
#include "machine/keyboard.h"
#include "machine/memory_map.h"
#include "snapshot/mr5_layout.h"
#include "video/frame_buffer.h"

namespace {

void clear_machine_records()
{
    // Zero selects the colour plane and the internal bank, but bus_map stays as it was until the
    // caller reaches select_cart_bank.
    machine = MachineMemory{};
    cpu = CpuState{};
    snapshot_leftovers = SnapshotLeftovers{};
    for (uint32_t i = 0; i < sample_ring_size; ++i)
        store_sample(i, 0);
    sample_ring.write_index.store(0, std::memory_order_relaxed);
    set_sound_level(0);
    light_pen.mouse_x.store(0, std::memory_order_relaxed);
    light_pen.mouse_y.store(0, std::memory_order_relaxed);
    light_pen.left_button.store(0, std::memory_order_relaxed);
    instruction_count = 0;
    palette = Palette{};
    clear_frame_buffer();
}

}  // namespace

void reset_machine(MachineReset kind)
{
    if (kind == MachineReset::whole_machine)
        clear_machine_records();

    clear_key_matrix();
    rebuild_scan_code_map();
    // Set before select_cart_bank, whose bus_remap picks up both selections; the other way round,
    // the map would keep the old plane.
    machine.video_window = VideoWindow::colour_plane;
    select_cart_bank(CartBank::internal);

    if (kind == MachineReset::before_load) {
        cpu_reset();
        machine.system_ddra = 0x5F;
        machine.system_ddrb = 0x7F;
        machine.game_ddra = 0x00;
        machine.game_ddrb = 0x3F;
    }
}
