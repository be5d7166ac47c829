// Snapshot paths and files that are not what a snapshot should be, through mo5-run: a
// path that names no regular file is refused before the machine starts (exit 2, the
// reason on stderr); a regular file of any size or name is loaded as the loader loads
// it, whatever happens to it while it is read.
#include <gtest/gtest.h>

#include <filesystem>

#include "odd_paths.h"
#include "run_mo5.h"
#include "shrinking_file.h"
#include "test_machine.h"

namespace {

constexpr const char* program_state = "A=00 B=00 CC=50 DP=00 X=0000 Y=0000 U=0000 S=9F00 PC=C000\n";

std::string snapshot_with_banks(const TempDir& dir, uint8_t bank_register, int banks, const std::string& name)
{
    Mr5Image image = program_image({0x20, 0xFE});  // BRA *
    image.memory[0xA7CB] = bank_register;
    for (int b = 0; b < banks; ++b)
        image.banks.push_back(std::vector<uint8_t>(16384, static_cast<uint8_t>(0x41 + b)));
    return write_snapshot(dir, image, name);
}

struct HostileCase {
    const char* name;
    std::string (*make)(const TempDir&);  // the snapshot path
    std::vector<std::string> options;
    int exit_code;
    std::string out;  // exactly, when the run succeeds
    std::string err;  // contained in stderr, when it fails
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileSnapshot : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileSnapshot, HasItsDefinedOutcome)
{
    const HostileCase& c = GetParam();
    TempDir dir;
    std::vector<std::string> args = c.options;
    args.push_back(c.make(dir));
    RunResult run = run_mo5(args);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    if (c.exit_code == 0) {
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, HostileSnapshot,
    ::testing::Values(
        HostileCase{"endless_character_device", [](const TempDir&) { return std::string("/dev/zero"); },
                    {"--state"}, 2, "", "snapshot /dev/zero is not a regular file"},
        HostileCase{"empty_character_device", [](const TempDir&) { return std::string("/dev/null"); },
                    {"--state"}, 2, "", "snapshot /dev/null is not a regular file"},
        HostileCase{"symlink_loop",
                    [](const TempDir& d) {
                        std::filesystem::create_symlink(d.file("b.mr5"), d.file("a.mr5"));
                        std::filesystem::create_symlink(d.file("a.mr5"), d.file("b.mr5"));
                        return d.file("a.mr5");
                    },
                    {"--state"}, 2, "", "a.mr5: Too many levels of symbolic links"},
        HostileCase{"path_of_4096_characters",
                    [](const TempDir& d) { return path_of_length(write_snapshot(d, program_image({0x20, 0xFE})), 4096); },
                    {"--state"}, 2, "", "test.mr5: File name too long"},
        HostileCase{"path_of_4095_characters",
                    [](const TempDir& d) { return path_of_length(write_snapshot(d, program_image({0x20, 0xFE})), 4095); },
                    {"--state"}, 0, program_state, ""},
        HostileCase{"name_that_is_not_utf8",
                    [](const TempDir& d) { return write_snapshot(d, program_image({0x20, 0xFE}), "\xC3\x28\xFF.mr5"); },
                    {"--state"}, 0, program_state, ""}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// Bank register 0x65 announces three banks and selects bank 5 (the second) at 0xB000;
// 0xE4 announces seven (four are loaded) and selects bank 4.
INSTANTIATE_TEST_SUITE_P(
    Sizes, HostileSnapshot,
    ::testing::Values(
        HostileCase{"three_banks_announced_three_in_file",
                    [](const TempDir& d) { return snapshot_with_banks(d, 0x65, 3, "three.mr5"); },
                    {"-n", "0", "--peek", "0xB000:2"}, 0, "B000: 42 42\n", ""},
        HostileCase{"three_banks_announced_one_in_file",
                    [](const TempDir& d) { return snapshot_with_banks(d, 0x65, 1, "one.mr5"); },
                    {"-n", "0", "--peek", "0xB000:2"}, 0, "B000: 00 00\n", ""},
        HostileCase{"sparse_file_of_4_gibibytes",
                    [](const TempDir& d) {
                        std::string path = snapshot_with_banks(d, 0xE4, 4, "huge.mr5");
                        std::filesystem::resize_file(path, std::uintmax_t{4} << 30);
                        return path;
                    },
                    {"-n", "0", "--state", "--peek", "0xB000:1"}, 0, std::string(program_state) + "B000: 41\n", ""}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// Cut to 30000 bytes after the RAM has been read: the RAM is the file's, everything
// after it is as the process started (zero), and the registers are those of cpu_reset
// over that zero ROM.
TEST(ShrinkingSnapshot, LoadsWhatWasReadBeforeItShrank)
{
    TempDir dir;
    Mr5Image image = program_image({0x20, 0xFE});
    image.memory[0x2000] = 0x77;
    std::string path = write_snapshot(dir, image);
    ShrinkingFile shrinking;
    if (!shrinking.start(path, 2, 30000))
        GTEST_SKIP() << "fanotify permission events need CAP_SYS_ADMIN";
    RunResult run = run_mo5({"-n", "0", "--state", "--peek", "0x2000", "--peek", "0xC000", path});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "A=00 B=00 CC=10 DP=00 X=0000 Y=0000 U=0000 S=0000 PC=0000\n2000: 77\nC000: 00\n");
}

}  // namespace
