#include <gtest/gtest.h>

#include "audio/audio_output.h"
#include "host/events.h"
#include "test_reset.h"

namespace {

constexpr uint8_t old_sample = 0x11;
constexpr uint8_t level = 0x80;

struct AudioTest : ::testing::Test {
    void SetUp() override
    {
        reset_for_test();
        for (uint32_t i = 0; i < sample_ring_size; ++i)
            store_sample(i, old_sample);
        set_sound_level(level);
    }
};

// At each pass boundary the writer goes to 2048; a gap behind that point is filled
// with the current level, an index past 6144 counts as wrapped.
TEST_F(AudioTest, PassBoundaryMovesTheWriterToTheLead)
{
    struct PassCase {
        uint32_t found;
        uint32_t fill_from;  // filled up to 2047; 2048 = nothing filled
    };
    const PassCase cases[] = {
        {0, 0}, {1, 1}, {1000, 1000}, {2047, 2047}, {2048, 2048}, {4000, 2048},
        {6144, 2048}, {6145, 0}, {8191, 0}, {8192, 0}, {9000, 0},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.found);
        SetUp();
        sample_ring.write_index.store(c.found);
        audio_buffer_done();
        EXPECT_EQ(sample_ring.write_index.load(), audio_lead);
        for (uint32_t i = 0; i < sample_ring_size; ++i) {
            bool filled = i >= c.fill_from && i < audio_lead;
            ASSERT_EQ(load_sample(i), filled ? level : old_sample) << i;
        }
    }
}

TEST_F(AudioTest, OpenClearsTheRingAndWarnsWithoutADevice)
{
    for (bool available : {true, false}) {
        SCOPED_TRACE(available);
        SetUp();
        headless_set_audio_available(available);
        open_audio();
        for (uint32_t i = 0; i < sample_ring_size; ++i)
            ASSERT_EQ(load_sample(i), 0) << i;
        EXPECT_EQ(audio_device_open(), available);
        std::vector<HeadlessMessage> messages = headless_messages();
        if (available) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].caption, " Tarvik - Warning");
            EXPECT_EQ(messages[0].text, "Audio device open failed");
            EXPECT_EQ(messages[0].kind, MessageKind::warning);
            EXPECT_FALSE(headless_close_requested());
        }
    }
}

// Without a device, pause and restart reach nothing.
TEST_F(AudioTest, PauseAndRestartOnlyReachAnOpenDevice)
{
    for (bool available : {true, false}) {
        SCOPED_TRACE(available);
        SetUp();
        headless_set_audio_available(available);
        open_audio();
        pause_audio();
        EXPECT_EQ(headless_audio_paused(), available);
        restart_audio();
        EXPECT_FALSE(headless_audio_paused());
        EXPECT_EQ(headless_audio_pause_count(), available ? 1 : 0);
        EXPECT_EQ(headless_audio_restart_count(), available ? 1 : 0);
    }
}

// The platform's end-of-pass notification reaches audio_buffer_done; a paused stream
// plays no pass.
TEST_F(AudioTest, PlayedPassesResynchroniseTheWriter)
{
    open_audio();
    sample_ring.write_index.store(5000);
    EXPECT_TRUE(headless_finish_audio_pass());
    EXPECT_EQ(sample_ring.write_index.load(), audio_lead);
    pause_audio();
    sample_ring.write_index.store(5000);
    EXPECT_FALSE(headless_finish_audio_pass());
    EXPECT_EQ(sample_ring.write_index.load(), 5000u);
    EXPECT_EQ(headless_audio_pass_count(), 1);
}

// Frames and pass boundaries together: a level that never changes gives a constant
// stream, the gaps included.
TEST_F(AudioTest, ConstantLevelGivesAConstantStream)
{
    open_audio();
    machine.ram[0x2000] = 0x20;  // BRA *
    machine.ram[0x2001] = 0xFE;
    cpu.PC.w = 0x2000;
    cpu.CC = CC_I;
    set_sound_level(0x80);
    for (int pass = 0; pass < 3; ++pass) {
        for (int frame = 0; frame < 18; ++frame)  // 18 x 442 samples > one pass
            frame_tick();
        audio_buffer_done();
    }
    for (uint32_t i = 0; i < sample_ring_size; ++i)
        ASSERT_EQ(load_sample(i), 0x80) << i;
}

}  // namespace
