/*
 * Checks that reset_emulator brings the machine, CPU, input, sound, video and host state back to a
 * known start. The first test fills those records with other values, resets, then reads them back.
 * The second checks that the file hold survives a reset whether taken or released. The fixture
 * also resets before each test, so neither depends on what ran earlier.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "audio/audio_output.h"
#include "host/host_input.h"
#include "machine/memory_map.h"
#include "test_reset.h"
#include "video/frame_buffer.h"

namespace {

constexpr int scan_code_a = 0x1E;  // the MO5's Q, key 43

bool all_zero(const uint8_t* bytes, size_t size)
{
    return std::all_of(bytes, bytes + size, [](uint8_t b) { return b == 0; });
}

// Every record the reset owns, changed from its empty state.
void dirty_everything()
{
    std::memset(&machine, 0x5A, sizeof machine);
    // The fill puts 0x5A in every byte of these two enums as well, so they get named values before
    // bus_remap runs.
    machine.video_window = VideoWindow::pixel_plane;
    machine.cart_bank = CartBank::bank5;
    bus_remap();
    std::memset(&cpu, 0xA5, sizeof cpu);
    set_key(3, 1);
    set_key(j1_fire, 1);
    scan_code_map[scan_code_a] = 7;
    store_sample(100, 0x33);
    sample_ring.write_index.store(1234);
    set_sound_level(0x80);
    light_pen.mouse_x.store(77);
    light_pen.mouse_y.store(88);
    light_pen.left_button.store(1);
    instruction_count = 999;
    build_palette();
    store_pixel(500, 0xFFFFFF);
    open_audio();
    host_key(scan_code_a, true);
}

class EmulatorReset : public ::testing::Test {
protected:
    void SetUp() override { reset_for_test(); }
};

TEST_F(EmulatorReset, EmptiesEveryRecordOfTheMachineAndTheHost)
{
    dirty_everything();
    // Without these two checks, the closing EXPECT_FALSE pair would also pass if the device or key
    // had never been set.
    ASSERT_TRUE(audio_device_open());
    ASSERT_TRUE(host_key_held(scan_code_a));
    reset_emulator();

    // The byte scan includes padding, so clearing the record field by field could fail here.
    const auto* machine_bytes = reinterpret_cast<const uint8_t*>(&machine);
    EXPECT_TRUE(all_zero(machine_bytes, sizeof machine)) << "a byte of the machine record is left";
    EXPECT_EQ(mapped_page(0), machine.colour_plane);
    EXPECT_EQ(bus_map.read[11], machine.internal_b000_area);
    EXPECT_EQ(cpu.PC.w, 0);
    EXPECT_EQ(cpu.S.w, 0);
    EXPECT_EQ(cpu.D.w, 0);
    EXPECT_EQ(cpu.CC, 0);
    EXPECT_EQ(cpu.DP, 0);
    for (int code = 0; code < key_matrix_size; ++code)
        EXPECT_FALSE(key_down(code)) << code;
    // This map returns to its defaults, not to zero: the entry goes from 7 back to 43.
    EXPECT_EQ(scan_code_map[scan_code_a], 43);
    EXPECT_EQ(scan_code_map[0x1FF], no_key);
    EXPECT_EQ(load_sample(100), 0);
    EXPECT_EQ(sample_ring.write_index.load(), 0u);
    EXPECT_EQ(current_sound_level(), 0);
    EXPECT_EQ(light_pen.mouse_x.load(), 0u);
    EXPECT_EQ(light_pen.mouse_y.load(), 0u);
    EXPECT_EQ(light_pen.left_button.load(), 0u);
    EXPECT_EQ(instruction_count, 0);
    EXPECT_EQ(palette.colours[1], 0u);
    EXPECT_EQ(load_pixel(500), 0u);
    EXPECT_FALSE(audio_device_open());
    EXPECT_FALSE(host_key_held(scan_code_a));
}

// The holds belong to whoever took them: the reset leaves both states as they were.
TEST_F(EmulatorReset, LeavesTheFileHoldAsItWas)
{
    take_file_hold();
    reset_emulator();
    EXPECT_TRUE(emulation_busy());
    release_file_hold();
    // Now the hold is free, and a reset that took it would leave emulation busy.
    reset_emulator();
    EXPECT_FALSE(emulation_busy());
}

}  // namespace
