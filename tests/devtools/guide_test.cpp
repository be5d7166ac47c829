// The programmer's guide's first program, taken from docs/programming.md as it stands,
// typed in as the guide says: it assembles, draws its band, beeps when SPACE goes
// down, and the commands of its five steps run.
#include <gtest/gtest.h>

#include "png_reader.h"
#include "tool_runs.h"
#include "wav_reader.h"

namespace {

// The code block after the guide's "<!-- first program -->" mark.
std::string first_program()
{
    std::string guide = read_text_file(MO5_GUIDE_PATH);
    size_t mark = guide.find("<!-- first program -->");
    size_t start = guide.find("```asm\n", mark);
    size_t end = guide.find("```\n", start + 7);
    if (mark == std::string::npos || start == std::string::npos || end == std::string::npos)
        return "";
    return guide.substr(start + 7, end - start - 7);
}

TEST(Guide, TheFirstProgramAssemblesDrawsAndBeeps)
{
    std::string source = first_program();
    ASSERT_FALSE(source.empty()) << "no first program in " << MO5_GUIDE_PATH;
    TempDir dir;
    std::string path = write_text(dir, "first.s", source);
    // Step 2: mo5.inc found beside mo5-asm, without a path.
    RunResult assembled = run_asm({"--symbols", dir.file("first.sym"), path});
    ASSERT_EQ(assembled.exit_code, 0) << assembled.err;

    // Step 3: a second without a window, and not a hint.
    std::string png = dir.file("first.png");
    RunResult run = run_mo5({"--warn", "--screenshot", png, dir.file("first.mr5")});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    RgbImage image;
    ASSERT_TRUE(read_rgb_png(png, image));
    for (int y : {96, 103})
        for (int x : {0, 160, 319})
            EXPECT_EQ(image.pixel(x + 8, y + 8), 0xFF0000u) << x << "," << y;  // the red band
    EXPECT_EQ(image.pixel(8 + 160, 8 + 95), 0x000000u);
    EXPECT_EQ(image.pixel(8 + 160, 8 + 104), 0x000000u);

    // SPACE down at frame 10: one beep of 200 half periods of 205 instructions.
    std::string wav_path = dir.file("first.wav");
    run = run_mo5({"-n", "30", "--input", write_text(dir, "space.txt", "10 key 0x39 down\n20 key 0x39 up\n"), "--wav",
                   wav_path, dir.file("first.mr5")});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    WavFile wav;
    ASSERT_TRUE(parse_wav(read_text_file(wav_path), wav));
    std::vector<size_t> changes;
    for (size_t i = 1; i < wav.samples.size(); ++i) {
        if (wav.samples[i] != wav.samples[i - 1])
            changes.push_back(i);
    }
    ASSERT_EQ(changes.size(), 200u);
    EXPECT_GE(changes.front(), 10u * 442);  // not before the key
    double half = static_cast<double>(changes.back() - changes.front()) / 199;
    EXPECT_NEAR(22100 / (2 * half), 700.7, 3.5);

    // Step 4: the debugger with the guide's commands.
    RunResult debug = run_executable(MO5_RUN_PATH, {"--debug", "--symbols", dir.file("first.sym"), dir.file("first.mr5")},
                                     write_text(dir, "commands.txt", "break down\ncontinue\nregs\nstep\nquit\n"));
    ASSERT_EQ(debug.exit_code, 0) << debug.err;
    EXPECT_NE(debug.out.find("breakpoint 1 at $"), std::string::npos) << debug.out;
    EXPECT_NE(debug.out.find(" (down) [frame 0, "), std::string::npos) << debug.out;
}

// Each of the five commands names a tool that the build makes, with options it has.
TEST(Guide, TheFiveCommandsUseOptionsTheToolsHave)
{
    std::string guide = read_text_file(MO5_GUIDE_PATH);
    for (const char* command : {"build/tools/mo5-asm/mo5-asm --symbols first.sym first.s",
                                "build/tools/mo5-run/mo5-run --warn --screenshot first.png first.mr5",
                                "build/tools/mo5-run/mo5-run --debug --symbols first.sym first.mr5",
                                "build/mo5 first.mr5"})
        EXPECT_NE(guide.find(command), std::string::npos) << command;
    RunResult help = run_mo5({"--help"});
    for (const char* option : {"--warn", "--screenshot", "--debug", "--symbols", "--trace", "--trace-from"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    help = run_asm({"--help"});
    for (const char* option : {"--symbols", "-I, --include-dir"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

}  // namespace
