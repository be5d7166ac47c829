// The stepped frame runner, which the trace, the warnings and the debugger stand on,
// leaves the very machine that frame_tick leaves: after the same frames of the same
// snapshot with the same input, every memory, register, sample and pixel is equal.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "test_reset.h"
#include "headless_startup.h"
#include "input_player.h"
#include "input_script.h"
#include "stepped_frame.h"
#include "video/frame_buffer.h"

namespace {

// Everything the frames change.
struct MachineState {
    std::unique_ptr<MachineMemory> memory = std::make_unique<MachineMemory>();
    CpuState registers{};
    std::vector<uint8_t> samples;
    uint32_t write_index = 0;
    uint8_t sound = 0;
    int32_t count = 0;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> keys;
};

MachineState capture()
{
    MachineState state;
    std::memcpy(state.memory.get(), &machine, sizeof machine);
    state.registers = cpu;
    for (uint32_t i = 0; i < sample_ring_size; ++i)
        state.samples.push_back(load_sample(i));
    state.write_index = sample_ring.write_index.load();
    state.sound = current_sound_level();
    state.count = instruction_count;
    for (int i = 0; i < frame_pixels; ++i)
        state.pixels.push_back(load_pixel(i));
    for (int i = 0; i < key_matrix_size; ++i)
        state.keys.push_back(key_matrix[i].load());
    return state;
}

void run_stepped_frame()
{
    SteppedFrame frame;
    ASSERT_TRUE(begin_stepped_frame(frame));
    while (!stepped_frame_finished(frame))
        step_in_frame(frame);
    end_stepped_frame(frame);
}

MachineState run(const std::string& snapshot, const std::string& script, uint32_t frames, bool stepped)
{
    reset_for_test();
    start_headless_machine();
    EXPECT_TRUE(load_snapshot_through_file_command(snapshot));
    EXPECT_FALSE(headless_fatal_reported()) << snapshot;
    std::vector<InputEvent> events;
    std::string error;
    EXPECT_TRUE(parse_input_script(script, "script", events, error)) << error;
    InputPlayer player{&events, 0};
    for (uint32_t frame = 0; frame < frames; ++frame) {
        apply_events_before_frame(player, frame);
        if (stepped)
            run_stepped_frame();
        else
            frame_tick();
    }
    return capture();
}

void expect_same_machine(const std::string& snapshot, const std::string& script, uint32_t frames)
{
    MachineState by_frame = run(snapshot, script, frames, false);
    MachineState by_step = run(snapshot, script, frames, true);
    EXPECT_EQ(std::memcmp(by_frame.memory.get(), by_step.memory.get(), sizeof(MachineMemory)), 0);
    EXPECT_EQ(std::memcmp(&by_frame.registers, &by_step.registers, sizeof(CpuState)), 0);
    EXPECT_EQ(by_frame.samples, by_step.samples);
    EXPECT_EQ(by_frame.write_index, by_step.write_index);
    EXPECT_EQ(by_frame.sound, by_step.sound);
    EXPECT_EQ(by_frame.count, by_step.count);
    EXPECT_EQ(by_frame.pixels, by_step.pixels);
    EXPECT_EQ(by_frame.keys, by_step.keys);
    // Not two machines that both stood still.
    EXPECT_NE(by_frame.write_index, 0u);
}

// Keys, the light pen's traps and the joysticks, while the demo plays its tune.
TEST(SteppedFrame, LeavesTheMachineThatFrameTickLeavesOnTheDemo)
{
    expect_same_machine(DEMO_SNAPSHOT_PATH,
                        "3 key 0x1E down\n9 key 0x1E up\n12 mouse 200 150\n14 button down\n18 button up\n"
                        "20 joy 1 0 65535\n24 key 0x39 down\n26 key 0x39 up\n",
                        150);
}

TEST(SteppedFrame, LeavesTheMachineThatFrameTickLeavesOnTheMusicExample)
{
    expect_same_machine(std::string(MO5_EXAMPLES_DIR) + "/music.mr5", "", 120);
}

// A frame that ends on a fatal opcode: no IRQ, the rest of the budget unspent.
TEST(SteppedFrame, AFatalOpcodeEndsTheFrameWithoutIrqAsRunFrame)
{
    reset_for_test();
    start_headless_machine();
    machine.ram[0x3000] = 0x12;  // NOP
    machine.ram[0x3001] = 0x02;  // no instruction
    cpu.PC.w = 0x3000;
    cpu.S.w = 0x8000;
    cpu.CC = 0;
    release_file_hold();
    SteppedFrame frame;
    ASSERT_TRUE(begin_stepped_frame(frame));
    EXPECT_EQ(step_in_frame(frame), step_executed);
    EXPECT_FALSE(stepped_frame_finished(frame));
    EXPECT_EQ(step_in_frame(frame), 0x02);
    EXPECT_TRUE(stepped_frame_finished(frame));
    end_stepped_frame(frame);
    EXPECT_EQ(cpu.S.w, 0x8000);  // no IRQ entered
    EXPECT_EQ(instruction_count, 2);
    EXPECT_TRUE(headless_fatal_reported());
}

// The budget is tested only between sample passes: 442 passes of 13, 5746 steps.
TEST(SteppedFrame, RunsWholeSamplePassesUpToTheBudget)
{
    reset_for_test();
    start_headless_machine();
    machine.ram[0x3000] = 0x20;  // BRA *
    machine.ram[0x3001] = 0xFE;
    cpu.PC.w = 0x3000;
    cpu.CC = 0x50;
    release_file_hold();
    SteppedFrame frame;
    ASSERT_TRUE(begin_stepped_frame(frame));
    int steps = 0;
    while (!stepped_frame_finished(frame)) {
        step_in_frame(frame);
        ++steps;
    }
    end_stepped_frame(frame);
    EXPECT_EQ(steps, 5746);
    EXPECT_EQ(sample_ring.write_index.load(), 442u);
    EXPECT_FALSE(emulation_busy());
}

}  // namespace
