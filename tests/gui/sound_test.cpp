// The sound output through SDL's disk driver, which writes the device's samples to a
// file at the pace a sound card would play them: unsigned 8-bit, 22050 a second.
#include "desktop_program.h"
#include "gui_programs.h"

namespace {

constexpr double device_rate = 22050;
constexpr size_t measured_samples = 22050;  // one second of the tone

// Rising edges through the middle of the machine's levels, 0x00 and 0x80.
int rising_edges(const std::string& samples, size_t from, size_t count)
{
    constexpr uint8_t middle = 0x40;
    int edges = 0;
    for (size_t i = from + 1; i < from + count; ++i)
        if (static_cast<uint8_t>(samples[i - 1]) < middle && static_cast<uint8_t>(samples[i]) >= middle)
            ++edges;
    return edges;
}

class Sound : public DesktopProgram {};

TEST_F(Sound, TheDiskDriverRecordsTheSquareWaveAtItsFrequency)
{
    std::string recording = artefact("sound.u8");
    start_program({keep_snapshot(square_wave_image(), "square.mr5")},
                  {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + recording});
    ASSERT_TRUE(wait_for_main_window());
    dismiss_startup_warnings({joystick_failed});

    // Before the load the device plays one level (the cleared ring, or SDL's silence
    // while paused): the first change is the load or the tone's start. The measure is
    // taken over the last second, well inside the tone.
    size_t first_change = std::string::npos;
    std::string samples;
    bool recorded = wait_until(
        [&] {
            samples = read_whole_file(recording);
            if (first_change == std::string::npos && !samples.empty())
                first_change = samples.find_first_not_of(samples[0]);
            return first_change != std::string::npos && samples.size() >= first_change + 4096 + measured_samples;
        },
        20s, 100ms);
    ASSERT_TRUE(recorded) << samples.size() << " samples recorded in " << recording
                          << (first_change == std::string::npos ? ", all of one level" : "");
    size_t from = samples.size() - measured_samples;
    int edges = rising_edges(samples, from, measured_samples);
    double frequency = edges * device_rate / measured_samples;
    double expected = device_rate / square_wave_period_samples;
    EXPECT_NEAR(frequency, expected, expected * 0.03)
        << edges << " rising edges in " << measured_samples << " samples from " << from << " of " << recording;
}

}  // namespace
