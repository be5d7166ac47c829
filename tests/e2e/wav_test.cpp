// --wav: every sample the frame runner stored, in order, as 22050 Hz 8-bit mono PCM.
#include <gtest/gtest.h>

#include "run_mo5.h"
#include "test_machine.h"
#include "wav_reader.h"

namespace {

constexpr size_t samples_per_frame = 442;

// One toggle of the port B sound bit in a loop of exactly 13 instructions: one sample
// pass each, so the samples alternate.
std::vector<uint8_t> square_wave_program()
{
    std::vector<uint8_t> code(16, 0x12);  // C003-C00D  NOP x 11
    code[0] = 0x73;                       // C000  COM $A7C1   sound bit flips
    code[1] = 0xA7;
    code[2] = 0xC1;
    code[14] = 0x20;                      // C00E  BRA $C000
    code[15] = 0xF0;
    return code;
}

WavFile run_and_read(const std::vector<uint8_t>& program, const std::string& frames, int* exit_code = nullptr)
{
    TempDir dir;
    std::string wav_path = dir.file("out.wav");
    RunResult run = run_mo5({"-n", frames, "--wav", wav_path, write_snapshot(dir, program_image(program))});
    if (exit_code != nullptr)
        *exit_code = run.exit_code;
    else
        EXPECT_EQ(run.exit_code, 0) << run.err;
    WavFile wav;
    EXPECT_TRUE(parse_wav(read_text_file(wav_path), wav));
    return wav;
}

TEST(WavOutput, HeaderDescribesMonoEightBitPcm)
{
    WavFile wav = run_and_read(square_wave_program(), "2");
    EXPECT_EQ(wav.riff, "RIFF");
    EXPECT_EQ(wav.wave, "WAVE");
    EXPECT_EQ(wav.fmt, "fmt ");
    EXPECT_EQ(wav.fmt_size, 16u);
    EXPECT_EQ(wav.format, 1);  // PCM
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.sample_rate, 22050u);
    EXPECT_EQ(wav.byte_rate, 22050u);
    EXPECT_EQ(wav.block_align, 1);
    EXPECT_EQ(wav.bits_per_sample, 8);
    EXPECT_EQ(wav.data, "data");
    EXPECT_EQ(wav.data_size, 2 * samples_per_frame);
    EXPECT_EQ(wav.riff_size, 36 + wav.data_size);
    EXPECT_EQ(wav.file_size, 44 + wav.data_size);
}

// 20 frames store 8840 samples, more than the 8192-sample ring holds: the capture
// must follow the ring round its end.
TEST(WavOutput, SoundBitTogglesGiveAlternatingLevelsAcrossTheRingsWrap)
{
    WavFile wav = run_and_read(square_wave_program(), "20");
    ASSERT_EQ(wav.samples.size(), 20 * samples_per_frame);
    for (size_t i = 0; i < wav.samples.size(); ++i)
        ASSERT_EQ(wav.samples[i], i % 2 == 0 ? 0x00 : 0x80) << "sample " << i;
}

TEST(WavOutput, LevelSetOnceHoldsAfterTheFirstSample)
{
    WavFile wav = run_and_read({
        0x86, 0x01,        // C000  LDA #$01
        0xB7, 0xA7, 0xC1,  // C002  STA $A7C1   sound bit on
        0x20, 0xFE,        // C005  BRA *
    }, "3");
    ASSERT_EQ(wav.samples.size(), 3 * samples_per_frame);
    EXPECT_EQ(wav.samples[0], 0x00);  // stored before the first instruction
    for (size_t i = 1; i < wav.samples.size(); ++i)
        ASSERT_EQ(wav.samples[i], 0x80) << "sample " << i;
}

// The game-extension converter: 6 bits times 4.
TEST(WavOutput, GameExtensionConverterLevels)
{
    WavFile wav = run_and_read({
        0x86, 0x3F,        // C000  LDA #$3F
        0xB7, 0xA7, 0xCD,  // C002  STA $A7CD   converter at full scale
        0x20, 0xFE,        // C005  BRA *
    }, "1");
    ASSERT_EQ(wav.samples.size(), samples_per_frame);
    EXPECT_EQ(wav.samples[1], 0xFC);
}

// A fatal opcode in the first sample pass: one sample, then the pad byte that keeps
// the RIFF chunk even, counted in the RIFF size but not in the data size.
TEST(WavOutput, OddSampleCountIsPadded)
{
    int exit_code = 0;
    WavFile wav = run_and_read({0x02}, "5", &exit_code);
    EXPECT_EQ(exit_code, 1);
    EXPECT_EQ(wav.data_size, 1u);
    EXPECT_EQ(wav.riff_size, 38u);
    EXPECT_EQ(wav.file_size, 46u);
}

}  // namespace
