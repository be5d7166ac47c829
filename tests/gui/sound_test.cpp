// The sound output through SDL's disk driver, which writes the device's samples to a
// file at the pace a sound card would play them: unsigned 8-bit, 22050 a second.
#include <algorithm>
#include <thread>
#include <vector>

#include "desktop_program.h"
#include "gui_programs.h"

namespace {

constexpr double device_rate = 22050;
constexpr size_t measured_samples = 22050;  // one second of the tone
constexpr uint8_t middle_level = 0x40;      // between the machine's levels, 0x00 and 0x80

bool high(char sample) { return static_cast<uint8_t>(sample) >= middle_level; }

// Where the level crosses the middle, from the sample before on.
std::vector<size_t> crossings(const std::string& samples, size_t from)
{
    std::vector<size_t> at;
    for (size_t i = from + 1; i < samples.size(); ++i)
        if (high(samples[i]) != high(samples[i - 1]))
            at.push_back(i);
    return at;
}

// The first crossing of ten half periods of about the expected length in a row. Before
// it the device plays constant levels: the cleared ring, and SDL's silence while paused.
size_t tone_start(const std::string& samples)
{
    constexpr size_t half_periods = 10;
    double half = square_wave_period_samples / 2;
    std::vector<size_t> at = crossings(samples, 0);
    for (size_t k = 0; k + half_periods < at.size(); ++k) {
        bool regular = true;
        for (size_t j = k; j < k + half_periods && regular; ++j) {
            double length = static_cast<double>(at[j + 1] - at[j]);
            regular = length > half * 0.8 && length < half * 1.2;
        }
        if (regular)
            return at[k];
    }
    return std::string::npos;
}

// The tone's period in samples: the median distance between rising edges, so that a
// moment the frame thread falls behind (a machine under a sanitizer's load; the device
// then plays the ring's older samples, with a jump of phase) moves no edge that counts.
double median_period(const std::string& samples, size_t from, size_t count, int& edges)
{
    std::vector<size_t> rising;
    for (size_t i = from + 1; i < from + count; ++i)
        if (!high(samples[i - 1]) && high(samples[i]))
            rising.push_back(i);
    edges = static_cast<int>(rising.size());
    if (rising.size() < 3)
        return 0;
    std::vector<size_t> periods;
    for (size_t k = 1; k < rising.size(); ++k)
        periods.push_back(rising[k] - rising[k - 1]);
    std::nth_element(periods.begin(), periods.begin() + periods.size() / 2, periods.end());
    return static_cast<double>(periods[periods.size() / 2]);
}

class Sound : public DesktopProgram {};

TEST_F(Sound, TheDiskDriverRecordsTheSquareWaveAtItsFrequency)
{
    std::string recording = artefact("sound.u8");
    ASSERT_TRUE(start_past_warnings({gui_program("square_wave")},
                                    {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + recording}, {joystick_failed}));

    size_t start = std::string::npos;
    std::string samples;
    bool recorded = wait_until(
        [&] {
            samples = read_whole_file(recording);
            start = tone_start(samples);
            return start != std::string::npos && samples.size() >= start + 1024 + measured_samples;
        },
        20s, 100ms);
    ASSERT_TRUE(recorded) << samples.size() << " samples recorded in " << recording
                          << (start == std::string::npos ? ", none of them the tone" : "");
    size_t from = start + 1024;
    int edges = 0;
    double period = median_period(samples, from, measured_samples, edges);
    double frequency = period > 0 ? device_rate / period : 0;
    double expected = device_rate / square_wave_period_samples;
    EXPECT_NEAR(frequency, expected, expected * 0.03)
        << "median period " << period << " samples; " << edges << " rising edges in " << measured_samples
        << " samples from " << from << " of " << recording;
    // Most of the second is the tone, not silence between pieces of it.
    EXPECT_GT(edges, 0.9 * measured_samples / square_wave_period_samples) << recording;
}

// Paused, the device plays a constant level: SDL's silence; going on, the tone again.
TEST_F(Sound, PauseSilencesTheToneAndGoingOnBringsItBack)
{
    std::string recording = artefact("sound.u8");
    ASSERT_TRUE(start_past_warnings({gui_program("square_wave")},
                                    {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + recording}, {joystick_failed}));
    std::string samples;
    ASSERT_TRUE(wait_until([&] { return tone_start(samples = read_whole_file(recording)) != std::string::npos; },
                           20s, 100ms))
        << "no tone in " << recording;

    press_accelerator(evdev_p);
    ASSERT_TRUE(wait_for_title(expected_title + " [paused]"));
    // What the device had before the pause plays out first.
    std::this_thread::sleep_for(500ms);
    size_t paused_from = read_whole_file(recording).size();
    ASSERT_TRUE(wait_until([&] { return (samples = read_whole_file(recording)).size() >= paused_from + 11025; },
                           10s, 100ms));
    EXPECT_TRUE(crossings(samples.substr(0, paused_from + 11025), paused_from).empty())
        << "the level changes in the half second from sample " << paused_from << " of " << recording;

    press_accelerator(evdev_p);
    ASSERT_TRUE(wait_for_title(expected_title));
    size_t going_on_from = read_whole_file(recording).size();
    bool again = wait_until(
        [&] { return tone_start((samples = read_whole_file(recording)).substr(going_on_from)) != std::string::npos; },
        10s, 100ms);
    EXPECT_TRUE(again) << "no tone after going on, from sample " << going_on_from << " of " << recording;
}

}  // namespace
