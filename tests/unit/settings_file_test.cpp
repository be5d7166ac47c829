// The settings file: its lines over the defaults, the lines it cannot read, where it
// lives, and writing it back.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "base/settings.h"
#include "host/settings_file.h"
#include "mr5_fixture.h"
#include "scoped_environment.h"

namespace {

using namespace std::string_view_literals;

// The four remembered options, as one value to compare.
struct Remembered {
    // The speed option takes two fields: speed=unlimited sets unlimited to 1 and leaves speed at
    // 100, while speed=400 gives 400 and 0. The expected values below are given in this order.
    int32_t zoom, smooth, speed, unlimited, warn;
    bool operator==(const Remembered&) const = default;
};

// GoogleTest finds this operator through the type's namespace and prints the options by name when
// a comparison fails.
std::ostream& operator<<(std::ostream& out, const Remembered& r)
{
    return out << "zoom " << r.zoom << " smooth " << r.smooth << " speed " << r.speed << " unlimited "
               << r.unlimited << " warn " << r.warn;
}

// Only zoom_x is carried on, so the two zooms are compared first. It has to be EXPECT: the ASSERT
// macros return without a value and do not compile in a function that returns one.
Remembered remembered(const Settings& s)
{
    EXPECT_EQ(s.zoom_x, s.zoom_y);
    return {s.zoom_x, s.smooth_picture, s.speed_percent, s.unlimited_speed, s.warn_missing_joystick};
}

// Writes the defaults into the shared settings object and returns a copy; callers change the copy,
// but the shared object keeps the defaults afterwards.
Settings defaults()
{
    apply_default_settings();
    return settings;
}

constexpr Remembered default_values{2, 0, 100, 0, 1};

struct ParseCase {
    // A view with its own length, so a text may hold a zero byte, as the last case does with its
    // sv literal.
    std::string_view text;
    Remembered expected;
    std::vector<SettingsLineProblem> problems;
};

// "line N: reason" each, to compare and to print.
std::vector<std::string> described(const std::vector<SettingsLineProblem>& problems)
{
    std::vector<std::string> lines;
    for (const SettingsLineProblem& p : problems)
        lines.push_back("line " + std::to_string(p.line) + ": " + p.reason);
    return lines;
}

TEST(SettingsFile, LinesApplyOverTheDefaultsAndBadOnesAreSkipped)
{
    // The last valid line for an option wins, and a bad line leaves the value reached so far.
    // Values must match exactly: 03, 2x and Unlimited are refused. Line numbers start at 1 and
    // count good lines, comments and blanks alike. Quoted text is made printable: the escape and
    // zero bytes turn into a question mark, while 0xFF and 0xFE stay. It is also cut: of the 43
    // digits given as a speed, 40 are shown, then three dots.
    const ParseCase cases[] = {
        {"", default_values, {}},
        {"zoom=3\n", {3, 0, 100, 0, 1}, {}},
        {"  zoom = 4 \t\r\nsmooth_picture=1\r\n", {4, 1, 100, 0, 1}, {}},
        {"speed=unlimited", {2, 0, 100, 1, 1}, {}},
        {"speed=400\nspeed=200\n", {2, 0, 200, 0, 1}, {}},
        {"speed=unlimited\nspeed=400\n", {2, 0, 400, 0, 1}, {}},
        {"# a comment\n; another\n[mo5]\n\n   \nwarn_missing_joystick=0\n", {2, 0, 100, 0, 0}, {}},
        {"zoom=1\nsmooth_picture=1\nspeed=200\nwarn_missing_joystick=0\n", {1, 1, 200, 0, 0}, {}},
        {"zoom=5\nzoom=3\n", {3, 0, 100, 0, 1}, {{1, "zoom must be 1, 2, 3 or 4, not \"5\""}}},
        {"zoom=0\nzoom=03\nzoom=\nzoom=2x\n", default_values,
         {{1, "zoom must be 1, 2, 3 or 4, not \"0\""},
          {2, "zoom must be 1, 2, 3 or 4, not \"03\""},
          {3, "zoom must be 1, 2, 3 or 4, not \"\""},
          {4, "zoom must be 1, 2, 3 or 4, not \"2x\""}}},
        {"speed=150\nspeed=Unlimited\nspeed=400\n", {2, 0, 400, 0, 1},
         {{1, "speed must be 100, 200, 400 or unlimited, not \"150\""},
          {2, "speed must be 100, 200, 400 or unlimited, not \"Unlimited\""}}},
        {"smooth_picture=yes\nwarn_missing_joystick=2\nsmooth_picture=1\n", {2, 1, 100, 0, 1},
         {{1, "smooth_picture must be 0 or 1, not \"yes\""}, {2, "warn_missing_joystick must be 0 or 1, not \"2\""}}},
        {"full_screen=1\nZoom=3\n=3\nzoom 3\nzoom=4\n", {4, 0, 100, 0, 1},
         {{1, "unknown setting \"full_screen\""},
          {2, "unknown setting \"Zoom\""},
          {3, "unknown setting \"\""},
          {4, "no \"=\" between a name and a value"}}},
        {"zoom=\x1b[2J\n", default_values, {{1, "zoom must be 1, 2, 3 or 4, not \"?[2J\""}}},
        {"speed=1111111111222222222233333333334444444444555\n", default_values,
         {{1, "speed must be 100, 200, 400 or unlimited, not \"1111111111222222222233333333334444444444...\""}}},
        {"zoom=3\n\xff\xfe\x00=1\nzoom=1"sv, {1, 0, 100, 0, 1},
         {{2, "unknown setting \"\xff\xfe?\""}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh defaults for each case, so that no option set by the case before shows through.
        Settings into = defaults();
        std::vector<SettingsLineProblem> problems;
        parse_settings_text(c.text, into, problems);
        EXPECT_EQ(remembered(into), c.expected);
        EXPECT_EQ(described(problems), described(c.problems));
        EXPECT_EQ(into.refresh_per_second, 10) << "only the four options";
        EXPECT_EQ(into.port_a_bit7_high, 1);
    }
}

TEST(SettingsFile, WrittenTextReadsBackToTheSameOptions)
{
    // Four zooms, four speeds and four flag pairs make 64 combinations. Speed 0 stands for
    // unlimited here and is never stored as a percentage.
    for (int32_t zoom = 1; zoom <= 4; ++zoom)
        for (int32_t speed : {100, 200, 400, 0})
            for (int32_t flags = 0; flags < 4; ++flags) {
                Settings from = defaults();
                from.zoom_x = from.zoom_y = zoom;
                from.unlimited_speed = speed == 0;
                // Unlimited goes with 100 because reading speed=unlimited back leaves the default
                // percentage in place; another number here would not survive the round trip.
                from.speed_percent = speed == 0 ? 100 : speed;
                // Bit 0 is the smooth picture and bit 1 the joystick warning, so flags 2 means
                // smooth 0 and warn 1.
                from.smooth_picture = flags & 1;
                from.warn_missing_joystick = flags >> 1;
                Settings back = defaults();
                back.zoom_x = back.zoom_y = 3;  // to see the file set it
                std::vector<SettingsLineProblem> problems;
                parse_settings_text(settings_text(from), back, problems);
                EXPECT_EQ(remembered(back), remembered(from));
                EXPECT_TRUE(problems.empty());
            }
}

struct SettingsFileOnDisk : ::testing::Test {
    TempDir dir;
    ScopedEnvironment environment;
    // Holds the defaults at the start of each test; load applies a file on top of it and does not
    // reset it, so a second load in the same test builds on the first.
    Settings loaded = defaults();

    std::string load(const std::string& path)
    {
        // GoogleTest allows one capture of standard error at a time, so it is opened and closed
        // within this one call.
        testing::internal::CaptureStderr();
        load_settings_file(path, loaded);
        return testing::internal::GetCapturedStderr();
    }
};

// No file and no option: the built-in defaults exactly.
TEST_F(SettingsFileOnDisk, MissingFileMeansTheDefaultsSilently)
{
    // A file whose folder is missing too, and an empty path: neither may print anything.
    for (const std::string& path : {dir.file("mo5/settings.ini"), std::string()}) {
        EXPECT_EQ(load(path), "");
        EXPECT_EQ(remembered(loaded), default_values);
        Settings built_in = defaults();
        // Also covers the fields remembered leaves out, such as refresh_per_second.
        EXPECT_EQ(0, std::memcmp(&loaded, &built_in, sizeof loaded)) << "every field as apply_default_settings";
    }
}

TEST_F(SettingsFileOnDisk, EachBadLineIsOneLineOnStandardErrorAndTheRestApplies)
{
    std::string text = "zoom=9\nsmooth_picture=1\nvolume=3\nspeed=200\n";
    std::string path = dir.write("settings.ini", std::vector<uint8_t>(text.begin(), text.end()));
    std::string said = load(path);
    EXPECT_EQ(said, "mo5: settings file " + path + ", line 1: zoom must be 1, 2, 3 or 4, not \"9\"; the line is skipped\n"
                    "mo5: settings file " + path + ", line 3: unknown setting \"volume\"; the line is skipped\n");
    EXPECT_EQ(remembered(loaded), (Remembered{2, 1, 200, 0, 1}));
}

// Never a reason not to start: a folder in its place, a FIFO, a file far too long.
TEST_F(SettingsFileOnDisk, FileThatCannotBeReadLeavesTheDefaults)
{
    std::filesystem::create_directory(dir.file("settings.ini"));
    EXPECT_EQ(load(dir.file("settings.ini")),
              "mo5: settings file " + dir.file("settings.ini") + ": cannot be read; the defaults apply\n");
    EXPECT_EQ(remembered(loaded), default_values);
#ifndef _WIN32
    // Nobody writes to this FIFO, so a plain blocking open for reading would wait forever and hang
    // the test.
    ASSERT_EQ(::mkfifo(dir.file("fifo.ini").c_str(), 0600), 0);
    EXPECT_EQ(load(dir.file("fifo.ini")),
              "mo5: settings file " + dir.file("fifo.ini") + ": cannot be read; the defaults apply\n");
#endif
}

TEST_F(SettingsFileOnDisk, FileLongerThan64KiBIsReadUpToTheLimit)
{
    std::string text = "zoom=3\n";
    while (text.size() < 65536 - 3)
        text += "# padding\n";
    text += "speed=400\nsmooth_picture=1\n";  // the speed line crosses the limit
    std::string path = dir.write("settings.ini", std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(load(path), "mo5: settings file " + path + ": longer than 64 KiB; the rest is not read\n");
    // The zoom line at the start applies; the speed and smooth_picture lines at the end do not, so
    // those stay at 100 and 0.
    EXPECT_EQ(remembered(loaded), (Remembered{3, 0, 100, 0, 1}));
}

TEST_F(SettingsFileOnDisk, SavedFileCreatesItsFolderAndLoadsBack)
{
    // Neither config nor mo5 exists yet, so saving has to create both levels.
    std::string path = (dir.path / "config" / "mo5" / "settings.ini").string();
    Settings from = defaults();
    from.zoom_x = from.zoom_y = 4;
    from.unlimited_speed = 1;
    from.warn_missing_joystick = 0;
    std::string reason;
    ASSERT_TRUE(save_settings_file(path, from, reason)) << reason;
    EXPECT_EQ(load(path), "");
    EXPECT_EQ(remembered(loaded), remembered(from));

    // A file where the folder should be: the reason, and nothing written.
    std::string blocked = dir.write("blocked", {'x'});
    // blocked is a regular file, so no folder can be made below it. The save must fail and leave
    // its single byte as it was.
    EXPECT_FALSE(save_settings_file(blocked + "/mo5/settings.ini", from, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(file_bytes(blocked), std::vector<uint8_t>{'x'});
    EXPECT_FALSE(save_settings_file("", from, reason));
}

TEST_F(SettingsFileOnDisk, PathFollowsTheConfigurationFolder)
{
#ifdef _WIN32
    environment.set("APPDATA", "C:\\Users\\someone\\AppData\\Roaming");
    EXPECT_EQ(settings_file_path(), "C:\\Users\\someone\\AppData\\Roaming\\mo5\\settings.ini");
#else
    environment.set("HOME", "/home/someone");
    // An absolute XDG_CONFIG_HOME wins over HOME. The fixture later gives back the value set for
    // the whole test run.
    environment.set("XDG_CONFIG_HOME", "/elsewhere/config");
    EXPECT_EQ(settings_file_path(), "/elsewhere/config/mo5/settings.ini");
    environment.set("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(settings_file_path(), "/home/someone/.config/mo5/settings.ini");
    // Set but empty is a different state from removed, and must lead to the same ~/.config.
    environment.set("XDG_CONFIG_HOME", "");
    EXPECT_EQ(settings_file_path(), "/home/someone/.config/mo5/settings.ini");
    environment.set("XDG_CONFIG_HOME", "relative/config");  // not absolute: not used
    EXPECT_EQ(settings_file_path(), "/home/someone/.config/mo5/settings.ini");
#endif
}

}  // namespace
