// The sound through wave-out, Wine's ALSA driver and ALSA's file plugin, which writes
// what the device is given as a WAV file. ALSA's null device behind it takes samples
// as fast as Wine hands them over, not at a sound card's pace: the device plays the
// ring's passes faster than the machine fills them, so what is checked is the stream's
// format and the waveform's runs, not its frequency over time.
#include <filesystem>
#include <fstream>
#include <map>

#include "gui_programs.h"
#include "windows_program.h"

namespace {

constexpr size_t wav_header_size = 44;
constexpr int half_period_samples = 50;  // square_wave.s: 650 instructions, a sample every 13

uint32_t little_endian(const std::string& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// How often each run length of equal samples occurs, per level.
std::map<uint8_t, std::map<size_t, int>> run_lengths(const std::string& samples, size_t from)
{
    std::map<uint8_t, std::map<size_t, int>> runs;
    size_t start = from;
    for (size_t i = from + 1; i <= samples.size(); ++i)
        if (i == samples.size() || samples[i] != samples[start]) {
            if (start > from && i < samples.size())  // whole runs only
                ++runs[static_cast<uint8_t>(samples[start])][i - start];
            start = i;
        }
    return runs;
}

size_t most_common(const std::map<size_t, int>& counts)
{
    size_t best = 0;
    int seen = 0;
    for (auto [length, count] : counts)
        if (count > seen) {
            best = length;
            seen = count;
        }
    return best;
}

class Sound : public WindowsProgram {};

TEST_F(Sound, WaveOutPlaysTheRingAsTheStreamFormatAsks)
{
    std::string recording = artefact("sound.wav");
    std::filesystem::create_directories(artefact("home"));
    std::ofstream(home_file(".asoundrc")) << "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \""
                                          << recording << "\"\n  format \"wav\"\n}\n";
    start_program({windows_path(gui_program("square_wave"))}, true);
    ASSERT_TRUE(wait_for_main_window());
    ASSERT_TRUE(dismiss_startup_warnings({joystick_failed}));  // the device opened

    // Until the load, the device plays the cleared ring: level 0. Then the machine's two
    // levels, each most often held for the half period: the passes the machine filled.
    // Runs of other lengths are where a pass met older samples.
    std::string wav;
    size_t tone = std::string::npos;
    std::map<uint8_t, std::map<size_t, int>> runs;
    bool played = wait_until(
        [&] {
            wav = read_whole_file(recording);
            tone = wav.size() > wav_header_size ? wav.find_first_not_of('\0', wav_header_size) : std::string::npos;
            if (tone == std::string::npos)
                return false;
            runs = run_lengths(wav, tone);
            return runs[0x00][half_period_samples] >= 20 && runs[0x80][half_period_samples] >= 20;
        },
        20s, 200ms);
    EXPECT_TRUE(played) << "no square wave in the " << wav.size() << " bytes of " << recording;
    ASSERT_GT(wav.size(), wav_header_size);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(little_endian(wav, 20, 2), 1u);      // PCM
    EXPECT_EQ(little_endian(wav, 22, 2), 1u);      // mono
    EXPECT_EQ(little_endian(wav, 24, 4), 22050u);  // samples per second
    EXPECT_EQ(little_endian(wav, 34, 2), 8u);      // bits per sample
    EXPECT_GT(tone, wav_header_size) << "the recording starts with the tone, not with the cleared ring";
    for (uint8_t level : {uint8_t{0x00}, uint8_t{0x80}})
        EXPECT_EQ(most_common(runs[level]), static_cast<size_t>(half_period_samples)) << "level " << int{level};
}

}  // namespace
