// What an instruction stores, worked out before it runs, holds every byte that its run
// changes: over the frames of the demo and of the paint example, with the light pen's
// traps and the IRQ entries, every byte of memory compared before and after each step.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "test_reset.h"
#include "headless_startup.h"
#include "input_script.h"
#include "stepping_session.h"

namespace {

struct Memories {
    std::unique_ptr<uint8_t[]> ram = std::make_unique<uint8_t[]>(ram_size);
    std::unique_ptr<uint8_t[]> colour = std::make_unique<uint8_t[]>(video_plane_size);
    std::unique_ptr<uint8_t[]> io = std::make_unique<uint8_t[]>(io_page_size);

    void take()
    {
        std::memcpy(ram.get(), machine.ram, ram_size);
        std::memcpy(colour.get(), machine.colour_plane, video_plane_size);
        std::memcpy(io.get(), machine.io_page, io_page_size);
    }
};

// The bytes of a memory that changed, by their index; compared a block at a time first.
void changed_indexes(const uint8_t* before, const uint8_t* now, uint32_t size, std::vector<uint32_t>& changed)
{
    constexpr uint32_t block = 256;
    for (uint32_t start = 0; start < size; start += block) {
        if (std::memcmp(before + start, now + start, block) == 0)
            continue;
        for (uint32_t i = start; i < start + block; ++i) {
            if (before[i] != now[i])
                changed.push_back(i);
        }
    }
}

// The addresses whose bytes changed, as the processor reaches them: the video window
// shows the plane that was selected before the step (0xFFFF: the other plane).
std::vector<uint16_t> changed_addresses(const Memories& before, VideoWindow window)
{
    std::vector<uint16_t> changed;
    std::vector<uint32_t> indexes;
    changed_indexes(before.ram.get(), machine.ram, ram_size, indexes);
    for (uint32_t i : indexes)
        changed.push_back(i >= video_plane_size || window == VideoWindow::pixel_plane ? static_cast<uint16_t>(i)
                                                                                      : 0xFFFF);
    indexes.clear();
    changed_indexes(before.colour.get(), machine.colour_plane, video_plane_size, indexes);
    for (uint32_t i : indexes)
        changed.push_back(window == VideoWindow::colour_plane ? static_cast<uint16_t>(i) : 0xFFFF);
    indexes.clear();
    changed_indexes(before.io.get(), machine.io_page, io_page_size, indexes);
    for (uint32_t i : indexes)
        changed.push_back(static_cast<uint16_t>(io_base + i));
    return changed;
}

void expect_writes_hold_every_change(const std::string& snapshot, const std::string& script, uint32_t frames)
{
    reset_for_test();
    start_headless_machine();
    ASSERT_TRUE(load_snapshot_through_file_command(snapshot));
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(parse_input_script(script, "script", events, error)) << error;
    InputPlayer player{&events, 0};
    SteppingSession session;
    session.input = &player;
    Memories before;
    uint64_t stores = 0;
    bool held = true;
    while (held && session.frame_number < frames) {
        before.take();
        VideoWindow window = machine.video_window;
        uint16_t pc = cpu.PC.w;
        AdvanceResult step = advance(session);
        for (uint16_t address : changed_addresses(before, window)) {
            if (!range_holds(step.writes, address)) {
                ADD_FAILURE() << "frame " << step.frame << " instruction " << step.count << " at " << std::hex << pc
                              << " changed " << address << " outside " << step.writes.start << "+"
                              << step.writes.length;
                held = false;
                break;
            }
            ++stores;
        }
    }
    while (session.frame.open)
        advance(session);  // the frame hold back, for the next test's load
    EXPECT_GT(stores, 1000u);  // a run that stored something
}

TEST(InstructionWrites, HoldEveryByteTheDemoChanges)
{
    expect_writes_hold_every_change(DEMO_SNAPSHOT_PATH, "5 mouse 300 200\n6 button down\n8 key 0x1E down\n", 12);
}

TEST(InstructionWrites, HoldEveryByteThePaintExampleChanges)
{
    expect_writes_hold_every_change(std::string(MO5_EXAMPLES_DIR) + "/paint.mr5",
                                    "10 mouse 200 200\n11 button down\n13 mouse 260 230\n15 button up\n", 18);
}

}  // namespace
