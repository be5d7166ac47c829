// The snapshots that `mo5-run --bench` measures: the busy one still runs, stores into
// video memory and toggles the sound bit as described; the processor-bound one runs the
// benchmark's instruction mix and stays in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "png_reader.h"
#include "run_mo5.h"
#include "wav_reader.h"

namespace {

constexpr int frames = 50;
constexpr int instructions_per_frame = 5746;

// The run printed the instruction count of `frames` whole frames.
void expect_whole_frames(const RunResult& run)
{
    EXPECT_NE(run.out.find("instructions=" + std::to_string(frames * instructions_per_frame) + " "),
              std::string::npos)
        << run.out;
}

// A 16-bit register of the --state line, -1 when the line lacks it.
long state_register(const RunResult& run, const std::string& name)
{
    size_t at = run.out.find(" " + name + "=");
    if (at == std::string::npos)
        return -1;
    return std::strtol(run.out.substr(at + name.size() + 2, 4).c_str(), nullptr, 16);
}

TEST(BusySnapshot, RunsStoresIntoVideoAndTogglesTheSound)
{
    TempDir dir;
    std::string snapshot = dir.file("busy.mr5");
    RunResult made = run_executable(MAKE_BUSY_SNAPSHOT_PATH, {snapshot});
    ASSERT_EQ(made.exit_code, 0) << made.err;

    std::string wav_path = dir.file("busy.wav");
    std::string png_path = dir.file("busy.png");
    RunResult run = run_mo5({"--bench", "--state", "-n", std::to_string(frames), "--wav", wav_path,
                             "--screenshot", png_path, snapshot});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    expect_whole_frames(run);

    // A pass of the loop is nine instructions, and every 16th pass three more for the
    // sound block: 147 instructions per 16 passes. Y counts the passes.
    long passes = state_register(run, "Y");
    ASSERT_GE(passes, 0) << run.out;
    long expected = static_cast<long>(frames) * instructions_per_frame * 16 / 147;
    EXPECT_GT(passes, expected - 50);
    EXPECT_LE(passes, expected);

    // The sound bit flips every 16 passes, about every 147 instructions: short runs of
    // 0x00 and 0x80, nothing else.
    WavFile wav;
    ASSERT_TRUE(parse_wav(read_text_file(wav_path), wav));
    ASSERT_EQ(wav.samples.size(), static_cast<size_t>(frames * 442));
    int changes = 0;
    size_t run_length = 1, longest_run = 1;
    for (size_t i = 1; i < wav.samples.size(); ++i) {
        ASSERT_TRUE(wav.samples[i] == 0x00 || wav.samples[i] == 0x80) << i;
        if (wav.samples[i] != wav.samples[i - 1]) {
            ++changes;
            run_length = 1;
        } else if (++run_length > longest_run) {
            longest_run = run_length;
        }
    }
    EXPECT_GT(changes, 1500);
    EXPECT_LE(longest_run, 16u);

    // The sweeps of video stores have drawn more than the one colour the screen starts in.
    RgbImage image;
    ASSERT_TRUE(read_rgb_png(png_path, image));
    std::set<uint32_t> colours;
    for (int row = 8; row < 208; ++row)
        for (int column = 8; column < 328; ++column)
            colours.insert(image.pixel(column, row));
    EXPECT_GE(colours.size(), 2u);
}

// The mix never ends and never meets an invalid opcode (which would end the run with a
// fatal report); its loops stay within its own 409 bytes at 0x6100, on its own stack.
TEST(BusySnapshot, CpuMixSnapshotRunsTheMixFromItsOrigin)
{
    TempDir dir;
    std::string snapshot = dir.file("cpu-mix.mr5");
    RunResult made = run_executable(MAKE_BUSY_SNAPSHOT_PATH, {"--cpu-mix", MO5_CPU_MIX_PATH, snapshot});
    ASSERT_EQ(made.exit_code, 0) << made.err;

    RunResult start = run_mo5({"-n", "0", "--state", snapshot});
    ASSERT_EQ(start.exit_code, 0) << start.err;
    EXPECT_NE(start.out.find("PC=6100"), std::string::npos) << start.out;
    EXPECT_NE(start.out.find("CC=50"), std::string::npos) << start.out;

    RunResult run = run_mo5({"--bench", "--state", "-n", std::to_string(frames), snapshot});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    expect_whole_frames(run);
    long pc = state_register(run, "PC");
    EXPECT_GE(pc, 0x6100) << run.out;
    EXPECT_LT(pc, 0x6100 + 409);
    EXPECT_NE(run.out.find("DP=60"), std::string::npos) << run.out;
}

TEST(BusySnapshot, CpuMixThatCannotBeReadIsNamed)
{
    TempDir dir;
    std::string missing = dir.file("no-such-mix.bin");
    RunResult made = run_executable(MAKE_BUSY_SNAPSHOT_PATH, {"--cpu-mix", missing, dir.file("out.mr5")});
    EXPECT_EQ(made.exit_code, 2);
    EXPECT_NE(made.err.find(missing), std::string::npos) << made.err;
}

}  // namespace
