// Names in UTF-8 with letters of no single ANSI code page (é, 日本), in a folder of such
// a name: mo5-run takes them on its command line, opens the snapshot and the input
// script and writes the screenshot and the sound capture under exactly those names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "png_reader.h"
#include "run_mo5.h"
#include "test_machine.h"
#include "wav_reader.h"

namespace {

std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(utf8_path(folder)))
        names.push_back(utf8_string(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

void write_file(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

TEST(FileNames, OutsideAsciiAreOpenedAndWrittenAsNamed)
{
    TempDir dir;
    std::string folder = dir.file("dossier-日本");
    ASSERT_TRUE(std::filesystem::create_directory(utf8_path(folder)));
    auto in_folder = [&](const std::string& name) { return utf8_string(utf8_path(folder) / utf8_path(name)); };
    std::string snapshot = in_folder("démo-日本.mr5");
    std::string script = in_folder("entrée-日本.txt");
    std::string png = in_folder("écran-日本.png");
    std::string wav = in_folder("son-日本.wav");
    std::vector<uint8_t> image = mr5_bytes(program_image({0x20, 0xFE}));  // C000  BRA *
    write_file(snapshot, std::string(image.begin(), image.end()));
    write_file(script, "0 key 1 down\n");

    RunResult run = run_mo5({"-n", "2", "--state", "--input", script, "--screenshot", png, "--wav", wav, snapshot});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("PC=C000"), std::string::npos) << run.out;
    EXPECT_EQ(names_in(folder),
              (std::vector<std::string>{"démo-日本.mr5", "entrée-日本.txt", "son-日本.wav", "écran-日本.png"}));
    RgbImage picture;
    EXPECT_TRUE(read_rgb_png(png, picture));
    EXPECT_EQ(picture.width, 336);
    WavFile sound;
    EXPECT_TRUE(parse_wav(read_text_file(wav), sound));

    // A name that is not there is named as given.
    RunResult missing = run_mo5({in_folder("absent-日本.mr5")});
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_NE(missing.err.find("absent-日本.mr5"), std::string::npos) << missing.err;
}

}  // namespace
