// The busy snapshot that `mo5-run --bench` measures: its generator still writes a
// snapshot that runs, stores into video memory and toggles the sound bit as described.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "png_reader.h"
#include "run_mo5.h"
#include "wav_reader.h"

namespace {

constexpr int frames = 50;
constexpr int instructions_per_frame = 5746;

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
    EXPECT_NE(run.out.find("instructions=" + std::to_string(frames * instructions_per_frame) + " "),
              std::string::npos)
        << run.out;

    // A pass of the loop is nine instructions, and every 16th pass three more for the
    // sound block: 147 instructions per 16 passes. Y counts the passes.
    size_t y_at = run.out.find(" Y=");
    ASSERT_NE(y_at, std::string::npos) << run.out;
    long passes = std::strtol(run.out.substr(y_at + 3, 4).c_str(), nullptr, 16);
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

}  // namespace
