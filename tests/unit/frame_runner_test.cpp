#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "cpu/step.h"
#include "host/file_command.h"
#include "host/host_input.h"
#include "test_reset.h"

namespace {

constexpr uint16_t program_start = 0x2000;
constexpr uint16_t irq_handler = 0x3000;
constexpr uint16_t stack_top = 0x8000;
constexpr uint8_t untouched_sample = 0x11;

struct FrameRunnerTest : ::testing::Test {
    void SetUp() override
    {
        reset_for_test();
        machine.rom[0xFFF8 - 0xC000] = irq_handler >> 8;
        machine.rom[0xFFF9 - 0xC000] = irq_handler & 0xFF;
        for (uint32_t i = 0; i < sample_ring_size; ++i)
            store_sample(i, untouched_sample);
        cpu.PC.w = program_start;
        cpu.S.w = stack_top;
        cpu.CC = 0;  // IRQ enabled
        load_program({0x20, 0xFE});  // BRA *: one instruction forever
    }

    void load_program(std::initializer_list<uint8_t> bytes)
    {
        uint16_t address = program_start;
        for (uint8_t b : bytes)
            machine.ram[address++] = b;
    }

    bool irq_entered() const { return cpu.PC.w == irq_handler && cpu.S.w == stack_top - 12; }

    uint32_t samples_equal_to(uint8_t value) const
    {
        uint32_t count = 0;
        for (uint32_t i = 0; i < sample_ring_size; ++i)
            count += load_sample(i) == value;
        return count;
    }
};

TEST_F(FrameRunnerTest, TimerValuesFollowTheSpeed)
{
    struct SpeedCase {
        int32_t speed;
        int32_t per_sample;
        int period_ms;
    };
    const SpeedCase cases[] = {{100, 13, 20}, {8, 1, 250}, {7, 0, 285}, {200, 26, 10},
                               {2000, 260, 1}, {50, 6, 40}};
    for (const SpeedCase& c : cases) {
        EXPECT_EQ(compute_instructions_per_sample(c.speed), c.per_sample) << c.speed;
        EXPECT_EQ(frame_period_ms(c.speed), c.period_ms) << c.speed;
    }
}

// The budget is tested only between sample passes, so the last pass runs in full.
TEST_F(FrameRunnerTest, FrameRunsWholeSamplePassesAndEndsWithOneIrq)
{
    struct FrameCase {
        int32_t per_sample;
        int32_t budget;
        uint32_t samples;
        int32_t instructions;
    };
    const FrameCase cases[] = {
        {13, 5740, 442, 5746}, {1, 5740, 5740, 5740}, {7, 5740, 820, 5740},
        {26, 5740, 221, 5746}, {5740, 5740, 1, 5740}, {6000, 5740, 1, 6000},
        {13, 1, 1, 13},        {13, 0, 0, 0},         {13, -5, 0, 0},
        {0, 5740, 5740, 5740}, {-3, 10, 10, 10},  // no spacing: one instruction per sample, no hang
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.per_sample << " per sample, budget " << c.budget);
        SetUp();
        set_sound_level(0x80);
        instructions_per_sample = c.per_sample;
        run_frame(c.budget);
        EXPECT_EQ(instruction_count, c.instructions);
        EXPECT_EQ(sample_ring.write_index.load(), c.samples % sample_ring_size);
        EXPECT_EQ(samples_equal_to(0x80), std::min(c.samples, sample_ring_size));
        EXPECT_TRUE(irq_entered());
    }
}

TEST_F(FrameRunnerTest, MaskedIrqAtFrameEndIsLost)
{
    cpu.CC = CC_I;
    run_frame(frame_budget);
    EXPECT_EQ(cpu.PC.w, program_start);
    EXPECT_EQ(cpu.S.w, stack_top);
}

// The index is checked before every store: an index past the ring wraps to 0 first.
TEST_F(FrameRunnerTest, WriteIndexWrapsBeforeTheStore)
{
    struct WrapCase {
        uint32_t start;
        int32_t budget;  // 13 per pass: passes = budget / 13
        std::vector<uint32_t> stored;
        uint32_t final_index;
    };
    const WrapCase cases[] = {
        {8191, 26, {8191, 0}, 1},
        {8190, 39, {8190, 8191, 0}, 1},
        {8192, 13, {0}, 1},
        {9000, 13, {0}, 1},
        {0xFFFFFFFF, 26, {0, 1}, 2},
        {100, 26, {100, 101}, 102},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.start);
        SetUp();
        set_sound_level(0x42);
        sample_ring.write_index.store(c.start);
        run_frame(c.budget);
        for (uint32_t index : c.stored)
            EXPECT_EQ(load_sample(index), 0x42) << index;
        EXPECT_EQ(samples_equal_to(0x42), c.stored.size());
        EXPECT_EQ(sample_ring.write_index.load(), c.final_index);
    }
}

// The sound level is read for every sample: a change made by the program shows from
// the next sample on.
TEST_F(FrameRunnerTest, EachSampleTakesTheCurrentLevel)
{
    // LDA #$FC ; STA $A7CD (the game extension's converter: level 0xF0), then loop.
    machine.game_ddrb = 0x3F;
    load_program({0x86, 0xFC, 0xB7, 0xA7, 0xCD, 0x20, 0xFE});
    instructions_per_sample = 1;
    run_frame(4);
    EXPECT_EQ(load_sample(0), 0x00);
    EXPECT_EQ(load_sample(1), 0x00);  // taken before the store executes
    EXPECT_EQ(load_sample(2), 0xF0);
    EXPECT_EQ(load_sample(3), 0xF0);
}

// The loader plants these in the monitor; here they sit in RAM, which the processor
// treats the same.
TEST_F(FrameRunnerTest, IgnoredTrapsLetTheRtsBehindThemRun)
{
    for (uint8_t trap : {0x41, 0x42, 0x45}) {
        SCOPED_TRACE(int(trap));
        SetUp();
        cpu.CC = CC_I | CC_C | CC_N;
        cpu.S.w = 0x7000;
        machine.ram[0x7000] = 0x12;  // return address 0x1234
        machine.ram[0x7001] = 0x34;
        load_program({trap, 0x39});
        CpuState before = cpu;
        instructions_per_sample = 1;

        run_frame(1);  // the trap alone
        EXPECT_EQ(cpu.PC.w, program_start + 1);
        EXPECT_EQ(cpu.CC, before.CC);
        EXPECT_EQ(cpu.D.w, before.D.w);
        EXPECT_EQ(cpu.S.w, before.S.w);
        run_frame(1);  // the RTS
        EXPECT_EQ(cpu.PC.w, 0x1234);
        EXPECT_TRUE(headless_messages().empty());
    }
}

TEST_F(FrameRunnerTest, LightPenButtonTrapAnswersInCarry)
{
    struct ButtonCase {
        int32_t enabled;
        uint32_t button;
        bool carry_before;
        bool carry_after;
    };
    const ButtonCase cases[] = {
        {1, 1, false, true}, {1, 1, true, true}, {1, 0, true, false},
        {1, 0, false, false}, {0, 1, true, false}, {0, 0, true, false},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " button " << c.button);
        SetUp();
        settings.light_pen_enabled = c.enabled;
        light_pen.left_button.store(c.button);
        cpu.CC = static_cast<uint8_t>(CC_I | CC_Z | (c.carry_before ? CC_C : 0));
        load_program({0x51});
        CpuState before = cpu;
        std::vector<uint8_t> ram_before(machine.ram, machine.ram + ram_size);
        instructions_per_sample = 1;
        run_frame(1);
        EXPECT_EQ((cpu.CC & CC_C) != 0, c.carry_after);
        EXPECT_EQ(cpu.CC & ~CC_C, CC_I | CC_Z);
        EXPECT_EQ(cpu.PC.w, before.PC.w + 1);
        EXPECT_EQ(cpu.S.w, before.S.w);
        EXPECT_EQ(cpu.X.w, before.X.w);
        EXPECT_EQ(0, std::memcmp(machine.ram, ram_before.data(), ram_size));
    }
}

// Mouse position / zoom - 8 border pixels; both words 0xFFFF unless the point is on
// the 320 x 200 screen with the light pen enabled. The position comes in as the window
// gives it, through host input, which divides by the zoom.
TEST_F(FrameRunnerTest, LightPenPositionTrapWritesBothWordsOrNeither)
{
    struct PenCase {
        int32_t zoom;
        int32_t enabled;
        uint32_t mouse_x, mouse_y;
        uint16_t x, y;
    };
    const PenCase cases[] = {
        {2, 1, 16, 16, 0, 0},           {2, 1, 17, 17, 0, 0},
        {2, 1, 655, 415, 319, 199},     {2, 1, 336, 216, 160, 100},
        {2, 1, 15, 100, 0xFFFF, 0xFFFF}, {2, 1, 656, 100, 0xFFFF, 0xFFFF},
        {2, 1, 100, 416, 0xFFFF, 0xFFFF}, {2, 1, 100, 15, 0xFFFF, 0xFFFF},
        {2, 1, 0, 0, 0xFFFF, 0xFFFF},     {2, 1, 65535, 65535, 0xFFFF, 0xFFFF},
        {2, 0, 100, 100, 0xFFFF, 0xFFFF}, {1, 1, 8, 8, 0, 0},
        {1, 1, 327, 207, 319, 199},       {1, 1, 328, 100, 0xFFFF, 0xFFFF},
        {3, 1, 24, 626, 0xFFFF, 0xFFFF},  // x on screen, y not: neither
    };
    for (const PenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " at " << c.mouse_x << "," << c.mouse_y);
        SetUp();
        settings.zoom_x = settings.zoom_y = c.zoom;
        settings.light_pen_enabled = c.enabled;
        host_mouse_move(c.mouse_x, c.mouse_y);
        cpu.CC = CC_I | CC_C;
        cpu.S.w = 0x7000;
        for (uint16_t a = 0x7000; a < 0x700C; ++a)
            machine.ram[a] = 0xAA;
        load_program({0x52});
        instructions_per_sample = 1;
        run_frame(1);
        EXPECT_EQ(mem_read_word(0x7006), c.x);
        EXPECT_EQ(mem_read_word(0x7008), c.y);
        EXPECT_EQ(mem_read_word(0x7004), 0xAAAA);
        EXPECT_EQ(mem_read_word(0x700A), 0xAAAA);
        EXPECT_EQ(cpu.CC, CC_I);
    }
}

TEST_F(FrameRunnerTest, LightPenWordsWrapAroundTheAddressSpace)
{
    settings.light_pen_enabled = 1;
    host_mouse_move(16 + 2 * 0x12, 16 + 2 * 0x34);
    cpu.CC = CC_I;
    cpu.S.w = 0xFFFA;
    load_program({0x52});
    instructions_per_sample = 1;
    run_frame(1);
    EXPECT_EQ(mem_read_word(0x0000), 0x0012);
    EXPECT_EQ(mem_read_word(0x0002), 0x0034);
}

// Any other invalid opcode is fatal: one report, the frame ends where it is, with no
// further step, sample or IRQ.
TEST_F(FrameRunnerTest, InvalidOpcodeEndsTheFrameAtOnce)
{
    struct FatalCase {
        std::vector<uint8_t> bad;
        StepResult result;
    };
    const FatalCase cases[] = {
        {{0x02}, 0x02}, {{0x87}, 0x87}, {{0x55}, 0x55}, {{0x61}, 0x61}, {{0x10, 0x00}, 0x1010}, {{0x11, 0x00}, 0x1111},
    };
    for (const FatalCase& c : cases) {
        SCOPED_TRACE(c.result);
        SetUp();
        std::vector<uint8_t> program = {0x12, 0x12, 0x12};  // NOPs
        program.insert(program.end(), c.bad.begin(), c.bad.end());
        program.insert(program.end(), {0x20, 0xFE});
        std::copy(program.begin(), program.end(), machine.ram + program_start);
        run_frame(frame_budget);

        EXPECT_EQ(instruction_count, 4);
        EXPECT_EQ(cpu.PC.w, program_start + 3 + c.bad.size());
        EXPECT_EQ(cpu.S.w, stack_top);  // no IRQ
        EXPECT_EQ(sample_ring.write_index.load(), 1u);
        std::vector<HeadlessMessage> messages = headless_messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, " Tarvik - Fatal error");
        EXPECT_EQ(messages[0].text, "Invalid 6809 operation code");
        EXPECT_EQ(messages[0].kind, MessageKind::fatal);
        EXPECT_EQ(headless_close_request_count(), 1);
    }
}

TEST_F(FrameRunnerTest, TickRunsOneFrameWhenFree)
{
    ASSERT_FALSE(emulation_busy());
    frame_tick();
    EXPECT_EQ(instruction_count, 5746);
    EXPECT_EQ(sample_ring.write_index.load(), 442u);
    EXPECT_TRUE(irq_entered());
    EXPECT_FALSE(emulation_busy());
}

// A tick while either hold is taken stores no sample and executes nothing.
TEST_F(FrameRunnerTest, TickWhileBusyDoesNothing)
{
    for (bool file_hold : {true, false}) {
        SCOPED_TRACE(file_hold ? "file hold" : "frame hold");
        SetUp();
        instruction_count = -1;
        if (file_hold)
            take_file_hold();
        else
            ASSERT_TRUE(claim_frame_hold());
        EXPECT_TRUE(emulation_busy());
        EXPECT_FALSE(claim_frame_hold());
        frame_tick();
        EXPECT_EQ(instruction_count, -1);
        EXPECT_EQ(sample_ring.write_index.load(), 0u);
        EXPECT_EQ(cpu.PC.w, program_start);
        if (file_hold)
            release_file_hold();
        else
            release_frame_hold();
        EXPECT_FALSE(emulation_busy());
    }
}

TEST_F(FrameRunnerTest, FrameReleaseNeverClearsTheFileHold)
{
    ASSERT_TRUE(claim_frame_hold());
    raise_file_hold();  // the File command arriving during the frame
    release_frame_hold();
    EXPECT_TRUE(emulation_busy());
    EXPECT_FALSE(claim_frame_hold());
    take_file_hold();  // already taken: no frame runs, returns at once
    EXPECT_TRUE(emulation_busy());
    release_file_hold();
    EXPECT_FALSE(emulation_busy());
    EXPECT_TRUE(claim_frame_hold());
    release_frame_hold();
}

// The File command's hold waits for a frame running on another thread, and then sees
// everything that frame wrote.
TEST_F(FrameRunnerTest, FileHoldWaitsForARunningFrame)
{
    std::atomic<bool> frame_claimed{false};
    std::thread frame_thread([&] {
        ASSERT_TRUE(claim_frame_hold());
        frame_claimed.store(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        machine.ram[0x5000] = 0x42;  // a plain write of the running frame
        release_frame_hold();
    });
    while (!frame_claimed.load())
        std::this_thread::yield();
    take_file_hold();
    EXPECT_EQ(machine.ram[0x5000], 0x42);
    EXPECT_TRUE(emulation_busy());
    frame_thread.join();
    EXPECT_TRUE(emulation_busy());
    EXPECT_FALSE(claim_frame_hold());
    release_file_hold();
}

// Frames ticking on a second thread never overlap a load: each load happens with no
// frame running and none starts until the hold is released.
// Another thread ticks without pause; each time the file hold is taken it must have
// tried several claims before the hold is released, and none of them may succeed.
TEST_F(FrameRunnerTest, TicksOnAnotherThreadNeverOverlapTheFileHold)
{
    std::atomic<bool> stop{false};
    std::atomic<bool> overlap{false};
    std::atomic<bool> loading{false};
    std::atomic<int> attempts{0};
    std::thread ticker([&] {
        while (!stop.load()) {
            if (claim_frame_hold()) {
                if (loading.load())
                    overlap.store(true);
                run_frame(26);
                release_frame_hold();
            }
            attempts.fetch_add(1);
        }
    });
    for (int i = 0; i < 200; ++i) {
        take_file_hold();
        loading.store(true);
        const int before = attempts.load();
        while (attempts.load() < before + 3)
            std::this_thread::yield();
        machine.ram[0x6000] = static_cast<uint8_t>(i);
        loading.store(false);
        release_file_hold();
    }
    stop.store(true);
    ticker.join();
    EXPECT_FALSE(overlap.load());
}

}  // namespace
