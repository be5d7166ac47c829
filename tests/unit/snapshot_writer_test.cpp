// The snapshot writer: the file it writes restores the same machine, and a file saved
// right after a load is that file again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "test_reset.h"
#include "mr5_fixture.h"
#include "snapshot/mr5_layout.h"
#include "snapshot/snapshot.h"
#include "snapshot/snapshot_writer.h"
#include "timing/frame_runner.h"
#include "video/frame_buffer.h"

namespace {

// Everything a load sets: the machine's memories and selections, the processor, the
// picture and what the loader keeps of the file.
struct MachineState {
    std::unique_ptr<MachineMemory> memory = std::make_unique<MachineMemory>(machine);
    CpuState registers = cpu;
    std::vector<uint32_t> picture = std::vector<uint32_t>(frame_buffer.pixels, frame_buffer.pixels + frame_pixels);
    std::unique_ptr<SnapshotLeftovers> leftovers = std::make_unique<SnapshotLeftovers>(snapshot_leftovers);
};

void expect_same_machine(const MachineState& a, const MachineState& b)
{
    EXPECT_EQ(0, std::memcmp(a.memory->ram, b.memory->ram, ram_size)) << "RAM";
    EXPECT_EQ(0, std::memcmp(a.memory->io_page, b.memory->io_page, io_page_size)) << "I/O page";
    EXPECT_EQ(0, std::memcmp(a.memory->rom, b.memory->rom, rom_size)) << "ROM";
    EXPECT_EQ(0, std::memcmp(a.memory->colour_plane, b.memory->colour_plane, video_plane_size)) << "colour plane";
    for (int bank = 0; bank < cart_bank_count; ++bank)
        EXPECT_EQ(0, std::memcmp(a.memory->cart_banks + bank * cart_bank_size,
                                 b.memory->cart_banks + bank * cart_bank_size, cart_bank_size))
            << "bank " << bank + 4;
    EXPECT_EQ(a.memory->cart_bank, b.memory->cart_bank);
    EXPECT_EQ(a.memory->video_window, b.memory->video_window);
    EXPECT_EQ(0, std::memcmp(a.memory.get(), b.memory.get(), sizeof(MachineMemory))) << "the whole record";
    EXPECT_EQ(0, std::memcmp(&a.registers, &b.registers, sizeof(CpuState))) << "registers";
    EXPECT_TRUE(a.picture == b.picture) << "picture";
    EXPECT_EQ(0, std::memcmp(a.leftovers.get(), b.leftovers.get(), sizeof(SnapshotLeftovers))) << "file leftovers";
}

struct SnapshotWriterTest : ::testing::Test {
    TempDir dir;

    void SetUp() override { reset_for_test(); }

    // Loaded into an empty machine, so that nothing of an earlier load remains.
    void load_fresh(const std::vector<uint8_t>& bytes)
    {
        reset_for_test();
        ASSERT_EQ(load_snapshot_file(dir.write("in.mr5", bytes)), SnapshotRead::loaded);
    }
};

// Every second byte of 0xB000-0xBFFF, of the filler and of the monitor under the traps
// is distinct, so that writing any of them from the wrong place shows.
Mr5Image image_with_bank_register(uint8_t bank_register, int banks)
{
    Mr5Image image = patterned_image();
    image.memory[0xA7CB] = bank_register;
    image.memory[0xA7C0] = 0x1B;  // pixel plane, border 13
    for (const MonitorPatch& patch : monitor_patches) {
        image.memory[patch.address] = static_cast<uint8_t>(patch.trap + 0x80);
        image.memory[patch.address + 1] = static_cast<uint8_t>(patch.trap + 0x90);
    }
    for (int b = 0; b < banks; ++b)
        image.banks.push_back(filled_bank(static_cast<uint8_t>(0x10 * (b + 1) + 3)));
    return image;
}

struct FileShape {
    const char* name;
    uint8_t bank_register;
    int banks_in_file;
    long size_change;      // bytes added to (or, below 0, cut from) the end of the file
    bool saved_identical;  // the saved file is the loaded one, byte for byte
};

// Every shape the reader takes: with and without banks, more banks announced than
// there are slots, files cut short anywhere, bytes beyond the banks. Read, write,
// read: the same machine.
TEST_F(SnapshotWriterTest, EveryFileShapeRoundTripsToTheSameMachine)
{
    const FileShape shapes[] = {
        {"no bank", 0x00, 0, 0, true},
        {"no bank, internal area writable", 0x0C, 0, 0, true},
        {"no bank, bits 0-2 naming bank 5", 0x05, 0, 0, true},
        {"one bank, bank 5 selected", 0x25, 1, 0, true},
        {"two banks, bank 4 writable", 0x4C, 2, 0, true},
        {"three banks, bank switch reads on", 0x76, 3, 0, true},
        {"four banks, bank 7", 0x87, 4, 0, true},
        {"seven announced, four slots", 0xE6, 7, 0, false},
        {"five announced, five in the file", 0xA4, 5, 0, false},
        {"two announced, the second cut short", 0x44, 2, -100, false},
        {"two announced, only the filler", 0x45, 0, 0, false},
        {"bytes beyond the bank", 0x24, 1, 1000, false},
        {"bytes beyond a file without banks", 0x00, 0, 7, false},
        {"ends within the registers", 0x00, 0, -5, false},
        {"ends at the colour plane", 0x00, 0, -(8192 + 14), false},
        {"ends within the ROM, before the traps", 0x00, 0, -(16384 - 0x2000 + 8192 + 14), false},
        {"ends at the 0xB000 image", 0x00, 0, -(4096 + 16384 + 8192 + 14), false},
        {"RAM only", 0x00, 0, -(65536 - 40960 + 8192 + 14), false},
        {"empty", 0x00, 0, -0x1200E, false},
    };
    for (const FileShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        Mr5Image image = image_with_bank_register(shape.bank_register, shape.banks_in_file);
        std::vector<uint8_t> bytes = mr5_bytes(image);
        if (shape.bank_register >> 5 && shape.banks_in_file == 0)
            bytes.insert(bytes.end(), {0xEE, 0xEE});
        if (shape.size_change < 0)
            bytes.resize(bytes.size() - static_cast<size_t>(-shape.size_change));
        for (long i = 0; i < shape.size_change; ++i)
            bytes.push_back(static_cast<uint8_t>(i * 5));

        load_fresh(bytes);
        MachineState loaded;
        std::vector<uint8_t> saved = snapshot_bytes();
        if (shape.saved_identical) {
            EXPECT_TRUE(saved == bytes) << "the saved file differs from the loaded one";
        }
        load_fresh(saved);
        expect_same_machine(loaded, MachineState{});
    }
}

// A file saved after the machine changed differs from the loaded one only where it
// changed, and the change comes back with the load.
TEST_F(SnapshotWriterTest, SavedFileDiffersOnlyWhereTheMachineChanged)
{
    struct Change {
        const char* name;
        uint8_t bank_register;
        void (*make)();
        std::vector<size_t> offsets;  // of the file's bytes that differ
    };
    const Change changes[] = {
        {"a RAM byte", 0x00, [] { mem_write(0x3456, 0x00); }, {0x3456}},
        {"a pixel byte, the pixel plane seen", 0x00, [] { mem_write(0x0100, 0x00); }, {0x0100}},
        {"a colour byte, the colour plane seen", 0x00,
         [] {
             mem_write(0xA7C0, 0x1A);  // colour plane, border 13
             mem_write(0x0100, 0x00);
         },
         {0xA7C0, 0x10100}},
        {"the border through port A", 0x00, [] { mem_write(0xA7C0, 0x05); }, {0xA7C0}},
        {"X and PC", 0x00,
         [] {
             cpu.X.w = static_cast<uint16_t>(cpu.X.w ^ 0x0100);
             cpu.PC.w = static_cast<uint16_t>(cpu.PC.w ^ 0x0101);
         },
         {0x12005, 0x1200C, 0x1200D}},
        {"the bank switched by a write", 0x44, [] { mem_write(cart_bank_register, 0x05); }, {0xA7CB}},
        {"a byte of writable bank 5", 0x4D, [] { mem_write(0xB010, 0x00); }, {0x12010 + cart_bank_size + 0x10}},
        {"a byte of the writable internal area, kept by no file", 0x0C, [] { mem_write(0xB010, 0xA5); }, {}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        std::vector<uint8_t> bytes = mr5_bytes(image_with_bank_register(change.bank_register, change.bank_register >> 5));
        load_fresh(bytes);
        mem_write(0xA7C2, 0x04);  // port A's data, not its direction register
        bytes[0xA7C2] = 0x04;
        change.make();
        MachineState changed;
        std::vector<uint8_t> saved = snapshot_bytes();

        ASSERT_EQ(saved.size(), bytes.size());
        std::vector<size_t> differing;
        for (size_t i = 0; i < saved.size(); ++i)
            if (saved[i] != bytes[i])
                differing.push_back(i);
        EXPECT_EQ(differing, change.offsets);
        load_fresh(saved);
        MachineState reloaded;
        if (change.bank_register == 0x0C) {
            EXPECT_NE(reloaded.memory->internal_b000_area[0x10], changed.memory->internal_b000_area[0x10]);
            changed.memory->internal_b000_area[0x10] = reloaded.memory->internal_b000_area[0x10];
        }
        expect_same_machine(changed, reloaded);
    }
}

// A file too short to reach the ROM leaves the earlier snapshot's ROM, and the writer
// gives back that snapshot's monitor bytes, not the traps planted over them.
TEST_F(SnapshotWriterTest, ShortFileKeepsTheEarlierMonitorBytesUnderTheTraps)
{
    std::vector<uint8_t> first = mr5_bytes(image_with_bank_register(0x00, 0));
    load_fresh(first);
    std::vector<uint8_t> ram_only(40960, 0x77);
    ASSERT_EQ(load_snapshot_file(dir.write("ram.mr5", ram_only)), SnapshotRead::loaded);
    EXPECT_EQ(mem_read(0xF168), 0x41);  // still patched

    std::vector<uint8_t> saved = snapshot_bytes();
    EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + 40960, ram_only.begin()));
    EXPECT_TRUE(std::equal(saved.begin() + 0xA000, saved.begin() + 0x10000, first.begin() + 0xA000))
        << "I/O page, 0xB000 image and ROM of the first file";
}

// A running program saved between two frames: the loaded file runs on exactly as the
// machine it was saved from.
TEST_F(SnapshotWriterTest, DemoSavedBetweenFramesRunsOnAlike)
{
    load_fresh(file_bytes(DEMO_SNAPSHOT_PATH));
    for (int frame = 0; frame < 120; ++frame)
        run_frame(frame_budget);
    std::vector<uint8_t> saved = snapshot_bytes();
    for (int frame = 0; frame < 60; ++frame)
        run_frame(frame_budget);
    MachineState went_on;

    load_fresh(saved);
    for (int frame = 0; frame < 60; ++frame)
        run_frame(frame_budget);
    expect_same_machine(went_on, MachineState{});
    EXPECT_TRUE(headless_messages().empty());
}

TEST_F(SnapshotWriterTest, SaveWritesTheBytesToTheFile)
{
    load_fresh(mr5_bytes(image_with_bank_register(0x25, 1)));
    std::string path = dir.write("saved.mr5", {1, 2, 3});
    std::string reason;
    ASSERT_TRUE(save_snapshot_file(path, reason)) << reason;
    EXPECT_TRUE(file_bytes(path) == snapshot_bytes());

    EXPECT_FALSE(save_snapshot_file(dir.file("no such folder/saved.mr5"), reason));
    EXPECT_FALSE(reason.empty());
}

}  // namespace
