// --state and --peek: the registers and memory as the run left them.
#include <gtest/gtest.h>

#include "run_mo5.h"
#include "test_machine.h"

namespace {

TEST(StateOutput, RegistersAfterTheProgramRan)
{
    TempDir dir;
    Mr5Image image = program_image({
        0x86, 0x12,        // C000  LDA #$12
        0xC6, 0x34,        // C002  LDB #$34
        0x8E, 0x12, 0x34,  // C004  LDX #$1234
        0x10, 0x8E, 0xAB, 0xCD,  // C007  LDY #$ABCD
        0xCE, 0x00, 0x42,  // C00B  LDU #$0042
        0x20, 0xFE,        // C00E  BRA *
    });
    image.registers.dp = 0x20;
    RunResult run = run_mo5({"--state", "-n", "1", write_snapshot(dir, image)});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // LDU #$0042 leaves N, Z and V clear: CC is back to the loaded 0x50.
    EXPECT_EQ(run.out, "A=12 B=34 CC=50 DP=20 X=1234 Y=ABCD U=0042 S=9F00 PC=C00E\n");
    EXPECT_EQ(run.err, "");
}

TEST(StateOutput, ZeroFramesShowsTheSnapshotRegisters)
{
    TempDir dir;
    Mr5Image image = program_image({0x20, 0xFE});
    image.registers = {0x9A, 0xBC, 0xD5, 0x61, 0x1122, 0x3344, 0x5566, 0x7788, 0xC000};
    RunResult run = run_mo5({"--frames", "0", "--state", write_snapshot(dir, image)});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "A=9A B=BC CC=D5 DP=61 X=1122 Y=3344 U=5566 S=7788 PC=C000\n");
}

// The bytes a processor read would return, taken from the memories directly.
struct PeekCase {
    const char* name;
    uint8_t port_a;        // stored 0xA7C0: bit 0 picks the plane at 0x0000
    uint8_t bank_register; // stored 0xA7CB
    int banks;             // extra banks in the file
    std::string peek;
    std::string expected;
};

// Test names say enough; the default would dump the bytes of the case.
void PrintTo(const PeekCase& c, std::ostream* os) { *os << c.name; }

class PeekOutput : public ::testing::TestWithParam<PeekCase> {};

TEST_P(PeekOutput, ShowsWhatTheProcessorSees)
{
    const PeekCase& c = GetParam();
    TempDir dir;
    Mr5Image image = program_image({0x20, 0xFE});  // BRA *
    image.memory[0xA7C0] = c.port_a;
    image.memory[0xA7CB] = c.bank_register;
    for (int i = 0; i < 20; ++i)
        image.memory[0x2000 + i] = static_cast<uint8_t>(i + 1);
    image.memory[0x0010] = 0x99;        // pixel plane
    image.colour_plane[0x0010] = 0x66;  // colour plane
    image.memory[0xB000] = 0x77;        // the loader discards the file's 0xB000 area
    image.memory[0xD000] = 0x5A;        // internal ROM
    image.memory[0xF000] = 0xF0;        // monitor
    for (int b = 0; b < c.banks; ++b) {
        std::vector<uint8_t> bank(16384, static_cast<uint8_t>(0xB0 + b));
        image.banks.push_back(bank);
    }
    RunResult run = run_mo5({"-n", "1", "--peek", c.peek, write_snapshot(dir, image)});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Memories, PeekOutput,
    ::testing::Values(
        PeekCase{"one_byte_by_default", 0, 0, 0, "0x2000", "2000: 01\n"},
        PeekCase{"decimal_address", 0, 0, 0, "8193:2", "2001: 02 03\n"},
        PeekCase{"lines_of_sixteen", 0, 0, 0, "0x2000:20",
                 "2000: 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10\n2010: 11 12 13 14\n"},
        PeekCase{"colour_plane_selected", 0x00, 0, 0, "0x10", "0010: 66\n"},
        PeekCase{"pixel_plane_selected", 0x01, 0, 0, "0x10", "0010: 99\n"},
        // Stored bytes, not register reads: 0xA7C3 would read 0x84, 0xA7C0 0x81.
        PeekCase{"io_registers_as_stored", 0x01, 0, 0, "0xA7C0:4", "A7C0: 01 00 04 04\n"},
        PeekCase{"internal_b000_area", 0, 0, 0, "0xB000", "B000: 00\n"},
        PeekCase{"internal_rom", 0, 0, 0, "0xD000", "D000: 5A\n"},
        PeekCase{"selected_cartridge_bank", 0, 0x45, 2, "0xD000", "D000: B1\n"},
        PeekCase{"monitor_whatever_the_bank", 0, 0x45, 2, "0xF000", "F000: F0\n"},
        PeekCase{"last_address", 0, 0, 0, "0xFFFE:2", "FFFE: C0 00\n"}),
    [](const ::testing::TestParamInfo<PeekCase>& info) { return info.param.name; });

// Bit 4 of 0xA7CB makes a read of 0xBFFC-0xBFFF switch banks; a peek must not.
TEST(PeekOutput, BankSwitchAddressesSwitchNothing)
{
    TempDir dir;
    Mr5Image image = program_image({0x20, 0xFE});
    image.memory[0xA7CB] = 0x30;  // one bank in the file, switching reads on, internal selected
    image.memory[0xD000] = 0x5A;
    image.banks.push_back(std::vector<uint8_t>(16384, 0xB0));
    RunResult run = run_mo5({"-n", "1", "--peek", "0xBFFC:4", "--peek", "0xD000", "--peek", "0xA7CB",
                             write_snapshot(dir, image)});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "BFFC: 00 00 00 00\nD000: 5A\nA7CB: 30\n");
}

TEST(PeekOutput, StateFirstThenPeeksInCommandLineOrder)
{
    TempDir dir;
    Mr5Image image = program_image({0x20, 0xFE});
    image.memory[0x3000] = 0xAB;
    RunResult run = run_mo5({"--peek", "0x3000", "--state", "--peek", "0x3000:2", "-n", "0",
                             write_snapshot(dir, image)});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "A=00 B=00 CC=50 DP=00 X=0000 Y=0000 U=0000 S=9F00 PC=C000\n3000: AB\n3000: AB 00\n");
}

}  // namespace
