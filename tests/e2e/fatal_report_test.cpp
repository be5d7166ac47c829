// An invalid opcode: the fatal box is printed, the run ends after that frame with
// exit status 1, and the requested outputs still show the machine as it was left.
#include <gtest/gtest.h>

#include "run_mo5.h"
#include "test_machine.h"

namespace {

struct FatalCase {
    const char* name;
    std::vector<uint8_t> program;
    std::string state;
};

// Test names say enough; the default would dump the bytes of the case.
void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }

class FatalOpcode : public ::testing::TestWithParam<FatalCase> {};

TEST_P(FatalOpcode, EndsTheRunWithStatusOne)
{
    const FatalCase& c = GetParam();
    TempDir dir;
    RunResult run = run_mo5({"-n", "50", "--state", "--peek", "0x2000", "--bench",
                             write_snapshot(dir, program_image(c.program))});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, " Tarvik - Fatal error: Invalid 6809 operation code\n");
    // The first frame stopped at the bad opcode and no later frame ran.
    ASSERT_GE(run.out.size(), c.state.size() + 9);
    EXPECT_EQ(run.out.substr(0, c.state.size() + 9), c.state + "2000: 77\n");
    EXPECT_NE(run.out.find("instructions=3 "), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Opcodes, FatalOpcode,
    ::testing::Values(
        FatalCase{"page_1_opcode",
                  {0x86, 0x77, 0xB7, 0x20, 0x00, 0x02},  // LDA #$77; STA $2000; invalid 0x02
                  "A=77 B=00 CC=50 DP=00 X=0000 Y=0000 U=0000 S=9F00 PC=C006\n"},
        FatalCase{"byte_refused_after_prefix",
                  {0x86, 0x77, 0xB7, 0x20, 0x00, 0x10, 0x10},  // ...; prefix 0x10 twice
                  "A=77 B=00 CC=50 DP=00 X=0000 Y=0000 U=0000 S=9F00 PC=C007\n"}),
    [](const ::testing::TestParamInfo<FatalCase>& info) { return info.param.name; });

TEST(FatalOpcode, OutputFilesAreStillWritten)
{
    TempDir dir;
    std::string png = dir.file("shot.png");
    std::string wav = dir.file("sound.wav");
    RunResult run = run_mo5({"--screenshot", png, "--wav", wav, write_snapshot(dir, program_image({0x02}))});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(png));
    EXPECT_TRUE(std::filesystem::is_regular_file(wav));
}

}  // namespace
