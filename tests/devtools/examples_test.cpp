// The example programs, built into build/examples, run through mo5-run with scripted
// input: a picture drawn with the light pen, the score of a round of light cycles and
// its sound on the converter, the frequencies of a tune on the one-bit output.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "address_names.h"
#include "png_reader.h"
#include "tool_runs.h"
#include "wav_reader.h"

namespace {

std::string example(const std::string& name) { return std::string(MO5_EXAMPLES_DIR) + "/" + name + ".mr5"; }

// The input script's mouse position for a screen pixel: picture pixels twice the size
// of the machine's, and the 8-pixel border.
std::string pen_at(int frame, int x, int y)
{
    return std::to_string(frame) + " mouse " + std::to_string((x + 8) * 2) + " " + std::to_string((y + 8) * 2) +
           "\n";
}

std::string press(int frame)
{
    return std::to_string(frame) + " button down\n" + std::to_string(frame + 1) + " button up\n";
}

// The screen pixel x, y of a screenshot (inside the border).
uint32_t screen_pixel(const RgbImage& image, int x, int y) { return image.pixel(x + 8, y + 8); }

const uint32_t black = 0x000000, red = 0xFF0000, blue = 0x0000FF, white = 0xFFFFFF;

// Red picked from the palette, a rectangle drawn with the pen held, then the fill tool
// and blue, pressed inside it.
TEST(Examples, PaintDrawsARectangleWithThePenAndFillsIt)
{
    TempDir dir;
    std::string script = pen_at(15, 24, 4) + press(16) +                 // red
                         pen_at(20, 60, 60) + "21 button down\n" +        // the rectangle
                         pen_at(23, 140, 60) + pen_at(25, 140, 120) + pen_at(27, 60, 120) + pen_at(29, 60, 60) +
                         "31 button up\n" +
                         pen_at(35, 300, 4) + press(36) +                 // FILL
                         pen_at(40, 72, 4) + press(41) +                  // blue
                         pen_at(45, 100, 90) + press(46);                 // inside
    std::string png = dir.file("paint.png");
    RunResult run = run_mo5({"-n", "100", "--warn", "--input", write_text(dir, "pen.txt", script), "--screenshot",
                             png, example("paint")});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    RgbImage image;
    ASSERT_TRUE(read_rgb_png(png, image));
    for (int x : {60, 100, 140}) {
        EXPECT_EQ(screen_pixel(image, x, 60), red) << x;    // the top and bottom edges
        EXPECT_EQ(screen_pixel(image, x, 120), red) << x;
    }
    for (int y : {61, 90, 119})
        EXPECT_EQ(screen_pixel(image, 100, y), blue) << y;  // filled inside
    // The sides share their bytes with the fill: one ink per 8 pixels, the fill's blue.
    EXPECT_EQ(screen_pixel(image, 60, 90), blue);
    for (auto [x, y] : {std::pair{59, 90}, std::pair{141, 90}, std::pair{100, 59}, std::pair{100, 121},
                        std::pair{250, 150}, std::pair{0, 16}, std::pair{319, 199}})
        EXPECT_EQ(screen_pixel(image, x, y), white) << x << "," << y;  // the paper outside
    EXPECT_EQ(screen_pixel(image, 24, 4), red);    // the palette
    EXPECT_EQ(screen_pixel(image, 72, 4), blue);
    EXPECT_EQ(screen_pixel(image, 72, 11), white);  // the mark under the colour in use
    EXPECT_EQ(screen_pixel(image, 24, 11), black);
}

TEST(Examples, PaintClearsThePaperOnRaz)
{
    TempDir dir;
    std::string script = pen_at(15, 100, 100) + "16 button down\n" + pen_at(18, 200, 100) + "20 button up\n" +
                         "30 key 0x3A down\n31 key 0x3A up\n";  // Caps Lock: RAZ
    std::string drawn = dir.file("drawn.png"), cleared = dir.file("cleared.png");
    std::string input = write_text(dir, "pen.txt", script);
    ASSERT_EQ(run_mo5({"-n", "25", "--input", input, "--screenshot", drawn, example("paint")}).exit_code, 0);
    ASSERT_EQ(run_mo5({"-n", "60", "--input", input, "--screenshot", cleared, example("paint")}).exit_code, 0);
    RgbImage before, after;
    ASSERT_TRUE(read_rgb_png(drawn, before));
    ASSERT_TRUE(read_rgb_png(cleared, after));
    EXPECT_EQ(screen_pixel(before, 150, 100), red);  // red is the colour at the start
    EXPECT_EQ(screen_pixel(after, 150, 100), white);
}

// The score of each rider's variables, by the example's symbol file.
struct Scores {
    int rider1 = -1, rider2 = -1;
};

Scores trails_scores(const std::string& script, int frames, const std::string& wav = "")
{
    TempDir dir;
    AddressNames names;
    std::string error;
    EXPECT_TRUE(read_symbol_file(std::string(MO5_EXAMPLES_DIR) + "/trails.sym", names, error)) << error;
    int64_t offset = value_of_name(names, "RIDER_SCORE").value_or(0);
    std::vector<std::string> args = {"-n", std::to_string(frames), "--warn"};
    for (const char* rider : {"rider1", "rider2"}) {
        char peek[16];
        std::snprintf(peek, sizeof peek, "0x%04X", static_cast<unsigned>(value_of_name(names, rider).value_or(0) +
                                                                          offset));
        args.insert(args.end(), {"--peek", peek});
    }
    if (!script.empty())
        args.insert(args.end(), {"--input", write_text(dir, "keys.txt", script)});
    if (!wav.empty())
        args.insert(args.end(), {"--wav", wav});
    args.push_back(example("trails"));
    RunResult run = run_mo5(args);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    Scores scores;
    unsigned one = 0, two = 0;
    if (std::sscanf(run.out.c_str(), "%*x: %x\n%*x: %x", &one, &two) == 2)
        scores = {static_cast<int>(one), static_cast<int>(two)};
    return scores;
}

// The riders start at frame 62 or so, one cell every 4 frames: rider 1 on row 25 from
// column 8 going right, rider 2 on row 26 from column 31 going left.
TEST(Examples, TrailsScoresTheRiderWhoDidNotCrash)
{
    // Keypad 5, joystick 1 up: rider 1 turns into the top wall, 23 rows up, while
    // rider 2 still has its row to the left wall before it.
    Scores scores = trails_scores("80 key 0x4C down\n81 key 0x4C up\n", 250);
    EXPECT_EQ(scores.rider1, 0);
    EXPECT_EQ(scores.rider2, 1);
    // Keypad 8, joystick 2 down: rider 2 into the bottom wall.
    scores = trails_scores("80 key 0x48 down\n81 key 0x48 up\n", 250);
    EXPECT_EQ(scores.rider1, 1);
    EXPECT_EQ(scores.rider2, 0);
    // Nobody steers: they pass each other and reach the side walls at the same move.
    scores = trails_scores("", 250);
    EXPECT_EQ(scores.rider1, 0);
    EXPECT_EQ(scores.rider2, 0);
}

// The engines hum on the converter, and the crash is noise in ever fainter levels.
TEST(Examples, TrailsSoundsThroughTheConverter)
{
    TempDir dir;
    std::string path = dir.file("trails.wav");
    trails_scores("80 key 0x4C down\n81 key 0x4C up\n", 200, path);
    WavFile wav;
    ASSERT_TRUE(parse_wav(read_text_file(path), wav));
    const std::vector<uint8_t>& samples = wav.samples;
    ASSERT_EQ(samples.size(), 200u * 442);
    // The hum: 0 and 8 on the converter, 8 x 4 = 32 as a sample, in the round.
    std::set<uint8_t> round(samples.begin() + 100 * 442, samples.begin() + 120 * 442);
    EXPECT_EQ(round, (std::set<uint8_t>{0, 32}));
    // The crash: many levels, every one a multiple of 4 (the converter's six bits).
    std::set<uint8_t> all(samples.begin(), samples.end());
    EXPECT_GT(all.size(), 40u);
    for (uint8_t level : all)
        EXPECT_EQ(level % 4, 0) << int(level);
}

// The times of the changes of the one-bit output, grouped into notes: a note is a run
// of changes, the 25 ms of silence after it a gap of more than 200 samples.
std::vector<std::vector<size_t>> notes_of(const std::vector<uint8_t>& samples)
{
    std::vector<std::vector<size_t>> notes;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i] == samples[i - 1])
            continue;
        if (notes.empty() || i - notes.back().back() > 200)
            notes.emplace_back();
        notes.back().push_back(i);
    }
    return notes;
}

// Hertz from the mean half period: the frame runner stores a sample every 13
// instructions, 22100 in an emulated second.
double frequency(const std::vector<size_t>& changes)
{
    double half = static_cast<double>(changes.back() - changes.front()) / static_cast<double>(changes.size() - 1);
    return 22100.0 / (2 * half);
}

TEST(Examples, MusicPlaysTheTuneAtItsPitches)
{
    TempDir dir;
    std::string path = dir.file("music.wav");
    RunResult run = run_mo5({"-n", "150", "--warn", "--wav", path, example("music")});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    WavFile wav;
    ASSERT_TRUE(parse_wav(read_text_file(path), wav));
    std::set<uint8_t> levels(wav.samples.begin(), wav.samples.end());
    EXPECT_EQ(levels, (std::set<uint8_t>{0x00, 0x80}));  // the one-bit output alone
    std::vector<std::vector<size_t>> notes = notes_of(wav.samples);
    ASSERT_GE(notes.size(), 6u);
    // DO DO DO RE MI RE: 261.6 Hz three times, then 293.7, 329.6 and 293.7, each
    // within 0.5 % (the loops' whole numbers of instructions).
    const double expected[] = {261.63, 261.63, 261.63, 293.66, 329.63, 293.66};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(frequency(notes[i]), expected[i], expected[i] * 0.005) << "note " << i;
    // A quarter note lasts 0.3 s, a half note 0.6 s.
    EXPECT_NEAR((notes[0].back() - notes[0].front()) / 22100.0, 0.3, 0.01);
    EXPECT_NEAR((notes[4].back() - notes[4].front()) / 22100.0, 0.6, 0.01);
}

// Second 1.2: the fourth note playing, the three before it played.
TEST(Examples, MusicDrawsTheNotesAndTheOnePlayingInRed)
{
    TempDir dir;
    std::string png = dir.file("music.png");
    ASSERT_EQ(run_mo5({"-n", "60", "--screenshot", png, example("music")}).exit_code, 0);
    RgbImage image;
    ASSERT_TRUE(read_rgb_png(png, image));
    // Note j of the first staff at x = 32 + 24 j; its head's middle row at y = 54 - 3 p
    // for pitch p (DO 0, RE 1, MI 2): the DO heads on their ledger line.
    EXPECT_EQ(screen_pixel(image, 32 + 3, 54), blue);
    EXPECT_EQ(screen_pixel(image, 56 + 3, 54), blue);
    EXPECT_EQ(screen_pixel(image, 80 + 3, 54), blue);
    EXPECT_EQ(screen_pixel(image, 104 + 3, 51), red);    // RE, playing
    EXPECT_EQ(screen_pixel(image, 128 + 1, 48), black);  // MI, hollow, on the bottom line
    EXPECT_EQ(screen_pixel(image, 128 + 3, 47), white);  // ... its hollow
    for (int y : {24, 30, 36, 42, 48, 68, 92, 156, 180})
        EXPECT_EQ(screen_pixel(image, 20, y), black) << y;  // the staves' lines
    EXPECT_EQ(screen_pixel(image, 20, 27), white);
}

}  // namespace
