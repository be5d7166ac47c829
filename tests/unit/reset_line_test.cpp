// The reset line: the processor's reset and the PIAs' registers, the rest of the
// machine kept; the demo's monitor starts over from it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "test_reset.h"
#include "machine/memory.h"
#include "mr5_fixture.h"
#include "snapshot/snapshot.h"
#include "timing/frame_runner.h"
#include "timing/reset_line.h"
#include "video/frame_buffer.h"

namespace {

struct ResetLineTest : ::testing::Test {
    TempDir dir;
    void SetUp() override { reset_for_test(); }

    void load_demo() { ASSERT_EQ(load_snapshot_file(DEMO_SNAPSHOT_PATH), SnapshotRead::loaded); }

    static void run_frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            run_frame(frame_budget);
    }
};

TEST_F(ResetLineTest, ResetsTheProcessorAndThePiasAndKeepsTheRest)
{
    Mr5Image image = patterned_image();
    image.memory[0xA7CB] = 0x4D;  // two banks, bank 5 selected and writable
    image.memory[0xA7C0] = 0x1B;  // pixel plane, border 13
    for (uint16_t address : {0xA7C2, 0xA7C3, 0xA7CE, 0xA7CF})
        image.memory[address] = 0x3C;
    image.memory[0xFFFE] = 0xC1;
    image.memory[0xFFFF] = 0x23;
    image.banks = {filled_bank(1), filled_bank(2)};
    image.registers = {0x12, 0x34, 0x2F, 0x61, 0x1122, 0x3344, 0x5566, 0x7788, 0x99AA};
    ASSERT_EQ(load_snapshot_file(dir.write("in.mr5", mr5_bytes(image))), SnapshotRead::loaded);
    machine.system_ddra = 0x11;
    machine.system_ddrb = 0x22;
    machine.game_ddra = 0x33;
    std::vector<uint32_t> picture(frame_buffer.pixels, frame_buffer.pixels + frame_pixels);
    auto before = std::make_unique<MachineMemory>(machine);

    pulse_reset_line();

    EXPECT_EQ(cpu.PC.w, 0xC123);
    EXPECT_EQ(cpu.DP, 0x61) << "this machine's processor reset keeps the direct page";
    EXPECT_EQ(cpu.CC, 0x10) << "I set, every other flag clear";
    EXPECT_EQ(cpu.D.w, 0x1234);
    EXPECT_EQ(cpu.X.w, 0x1122);
    EXPECT_EQ(cpu.Y.w, 0x3344);
    EXPECT_EQ(cpu.U.w, 0x5566);
    EXPECT_EQ(cpu.S.w, 0x7788);

    EXPECT_EQ(machine.system_ddra, 0x00);
    EXPECT_EQ(machine.system_ddrb, 0x00);
    EXPECT_EQ(machine.game_ddra, 0x00);
    EXPECT_EQ(machine.game_ddrb, 0x3F) << "only a load sets it: no write reaches it";
    for (uint16_t address : {0xA7C2, 0xA7C3, 0xA7CE, 0xA7CF})
        EXPECT_EQ(io_stored(address), 0x00) << std::hex << address;
    // The ports show their direction registers now.
    mem_write(0xA7C0, 0x5F);
    EXPECT_EQ(machine.system_ddra, 0x5F);
    EXPECT_EQ(io_stored(0xA7C0), 0x1B);
    machine.system_ddra = 0x00;

    // Everything else as it was: memory, banks, selections, the stored port data.
    for (uint16_t address : {0xA7C2, 0xA7C3, 0xA7CE, 0xA7CF})
        io_stored(address) = before->io_page[address - io_base];
    before->system_ddra = before->system_ddrb = before->game_ddra = 0;
    EXPECT_EQ(0, std::memcmp(before.get(), &machine, sizeof machine));
    EXPECT_EQ(machine.cart_bank, CartBank::bank5);
    EXPECT_EQ(machine.video_window, VideoWindow::pixel_plane);
    EXPECT_TRUE(picture == std::vector<uint32_t>(frame_buffer.pixels, frame_buffer.pixels + frame_pixels));
}

// The demo running, reset, then running as long again is the demo as long after its
// load: the same picture, the same memory (its frame count too), the same processor.
TEST_F(ResetLineTest, DemoStartsOverFromTheReset)
{
    constexpr int frames = 150;
    load_demo();
    run_frames(frames);
    std::vector<uint32_t> fresh_picture(frame_buffer.pixels, frame_buffer.pixels + frame_pixels);
    auto fresh = std::make_unique<MachineMemory>(machine);
    CpuState fresh_cpu = cpu;

    reset_for_test();
    load_demo();
    run_frames(frames + 37);
    std::vector<uint32_t> running(frame_buffer.pixels, frame_buffer.pixels + frame_pixels);
    pulse_reset_line();
    run_frames(frames);

    std::vector<uint32_t> picture(frame_buffer.pixels, frame_buffer.pixels + frame_pixels);
    ASSERT_FALSE(running == fresh_picture) << "the pictures must differ before the reset for the test to tell";
    EXPECT_TRUE(picture == fresh_picture);
    EXPECT_EQ(0, std::memcmp(machine.ram, fresh->ram, ram_size)) << "RAM, the frame count with it";
    // The demo's monitor set the direction registers up again, as the load had.
    EXPECT_EQ(machine.system_ddra, 0x5F);
    EXPECT_EQ(machine.system_ddrb, 0x7F);
    EXPECT_EQ(0, std::memcmp(&machine, fresh.get(), sizeof machine)) << "the whole machine";
    EXPECT_EQ(0, std::memcmp(&cpu, &fresh_cpu, sizeof cpu));
    EXPECT_TRUE(headless_messages().empty());
}

}  // namespace
