// The Screenshot command's file: its name, its folder, its bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/screenshot.h"
#include "host/user_folders.h"
#include "mr5_fixture.h"
#include "scoped_environment.h"
#include "video/frame_buffer.h"
#include "video/png_encoder.h"

namespace {

constexpr std::time_t march_5_2024_07_08_09_utc = 1709622489;

std::vector<uint32_t> test_picture()
{
    std::vector<uint32_t> pixels(frame_pixels);
    // The product is unsigned, so it wraps modulo 2^32 instead of overflowing, and the mask keeps
    // its low 24 bits: pixel 0 is 0, pixel 1 is 0x3779B1.
    for (int i = 0; i < frame_pixels; ++i)
        pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    return pixels;
}

// Converts calendar numbers to tm's own: years count from 1900 and months from 0, so 2024 and 3
// become 124 and 2.
std::tm date(int year, int month, int day, int hour, int minute, int second)
{
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    return when;
}

TEST(Screenshot, NameIsTheLocalDateAndTime)
{
    EXPECT_EQ(screenshot_file_name(date(2024, 3, 5, 7, 8, 9), 1), "mo5-20240305-070809.png");
    EXPECT_EQ(screenshot_file_name(date(2024, 3, 5, 7, 8, 9), 2), "mo5-20240305-070809-2.png");
    EXPECT_EQ(screenshot_file_name(date(1999, 12, 31, 23, 59, 59), 1), "mo5-19991231-235959.png");
}

struct ScreenshotFolder : ::testing::Test {
    TempDir dir;
    // Declared after dir and so destroyed before it: HOME and the others no longer point into the
    // temporary folder when that goes.
    ScopedEnvironment environment;
    std::vector<uint32_t> picture = test_picture();
    std::string path, reason;

    void SetUp() override
    {
        environment.set("TZ", "UTC0");
        // A new TZ value is only sure to count for local time after tzset, which this runs.
        ScopedEnvironment::apply_time_zone();
    }
};

// The PNG of the picture, never over an earlier file: a second picture within the same
// second gets a number.
TEST_F(ScreenshotFolder, WritesThePictureAsPngNamedForTheTime)
{
    std::string folder = dir.path.string();
    ASSERT_TRUE(save_screenshot_in(folder, march_5_2024_07_08_09_utc, picture.data(), path, reason)) << reason;
    EXPECT_EQ(std::filesystem::path(path), dir.path / "mo5-20240305-070809.png");
    std::vector<uint8_t> png = encode_png_rgb(picture.data(), frame_width, frame_height);
    EXPECT_TRUE(file_bytes(path) == png);
    // The comparison above would also pass if the encoder were wrong, so the PNG signature is
    // checked against fixed bytes.
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));

    // The next save overwrites path, so the first name is kept here.
    std::string first = path;
    std::vector<uint32_t> other(frame_pixels, 0x00FF00);
    ASSERT_TRUE(save_screenshot_in(folder, march_5_2024_07_08_09_utc, other.data(), path, reason)) << reason;
    EXPECT_EQ(std::filesystem::path(path), dir.path / "mo5-20240305-070809-2.png");
    EXPECT_TRUE(file_bytes(first) == png) << "the first picture was kept";

    // The sign in a POSIX TZ string counts westward, so CET-1 is east of UTC. 07:08:09 becomes
    // 08:08:09, a name not yet taken, and no number follows.
    environment.set("TZ", "CET-1");  // an hour ahead of UTC
    ScopedEnvironment::apply_time_zone();
    ASSERT_TRUE(save_screenshot_in(folder, march_5_2024_07_08_09_utc, picture.data(), path, reason)) << reason;
    EXPECT_EQ(std::filesystem::path(path), dir.path / "mo5-20240305-080809.png") << "the local time";
}

// The folder to save in must exist: it is not created on the way, and an empty name is refused
// too.
TEST_F(ScreenshotFolder, MissingFolderIsAFailureWithItsReason)
{
    EXPECT_FALSE(save_screenshot_in(dir.file("gone"), march_5_2024_07_08_09_utc, picture.data(), path, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(save_screenshot_in("", march_5_2024_07_08_09_utc, picture.data(), path, reason));
    EXPECT_FALSE(reason.empty());
}

#ifdef _WIN32
TEST_F(ScreenshotFolder, PicturesFolderIsAFolder)
{
    std::string folder = pictures_folder();
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
}
#else
struct PicturesCase {
    const char* name;
    const char* user_dirs;  // nullptr: no user-dirs.dirs
    const char* expected;   // below the temporary folder
};

// The XDG pictures folder where user-dirs.dirs names one that exists, the home folder
// otherwise.
TEST_F(ScreenshotFolder, PicturesFolderIsTheXdgOneElseTheHomeFolder)
{
    std::filesystem::create_directories(dir.path / "home" / "Bilder");
    std::filesystem::create_directories(dir.path / "shared pictures");
    std::string root = dir.path.string();
    // Must outlive cases, which keeps only a pointer to its characters.
    std::string absolute_line = "XDG_PICTURES_DIR=\"" + root + "/shared pictures\"\n";
    // Only home/Bilder and shared pictures exist, so an entry naming another folder falls back to
    // home. In the last case the file holds Bil\der, and dropping the backslash gives Bilder.
    const PicturesCase cases[] = {
        {"no user-dirs.dirs", nullptr, "/home"},
        {"under $HOME", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/Bilder"},
        {"indented, then another entry", "  XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_MUSIC_DIR=\"$HOME\"\n",
         "/home/Bilder"},
        {"absolute", absolute_line.c_str(), "/shared pictures"},
        {"the last entry counts", "XDG_PICTURES_DIR=\"$HOME/Nope\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/Bilder"},
        {"a folder that does not exist", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home"},
        {"commented out", "# XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home"},
        {"relative path", "XDG_PICTURES_DIR=\"Bilder\"\n", "/home"},
        {"unterminated quote", "XDG_PICTURES_DIR=\"$HOME/Bilder\n", "/home"},
        {"$HOMEX is no $HOME", "XDG_PICTURES_DIR=\"$HOMEX/Bilder\"\n", "/home"},
        {"escaped quote", "XDG_PICTURES_DIR=\"$HOME/Bil\\der\"\n", "/home/Bilder"},
    };
    environment.set("HOME", root + "/home");
    environment.set("XDG_CONFIG_HOME", root + "/config");
    for (const PicturesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file of the case before, so that no entry carries over.
        std::filesystem::remove_all(dir.path / "config");
        if (c.user_dirs) {
            std::filesystem::create_directory(dir.path / "config");
            std::string text = c.user_dirs;
            dir.write("config/user-dirs.dirs", std::vector<uint8_t>(text.begin(), text.end()));
        }
        EXPECT_EQ(pictures_folder(), root + c.expected);
    }
}

// Without XDG_CONFIG_HOME, user-dirs.dirs is in ~/.config; the picture goes there.
TEST_F(ScreenshotFolder, ScreenshotGoesToThePicturesFolderOfTheHomeFolder)
{
    std::filesystem::create_directories(dir.path / ".config");
    std::filesystem::create_directories(dir.path / "Pictures");
    std::string text = "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
    dir.write(".config/user-dirs.dirs", std::vector<uint8_t>(text.begin(), text.end()));
    environment.set("HOME", dir.path.string());
    // The whole test run has XDG_CONFIG_HOME set to a folder of its own; unless it is removed
    // here, ~/.config would not be looked at.
    environment.set("XDG_CONFIG_HOME", std::nullopt);
    ASSERT_TRUE(save_screenshot(picture.data(), path, reason)) << reason;
    EXPECT_EQ(std::filesystem::path(path).parent_path(), dir.path / "Pictures");
    // The current time is used here, so only the start of the name can be foretold.
    EXPECT_EQ(std::filesystem::path(path).filename().string().substr(0, 4), "mo5-");
    EXPECT_TRUE(file_bytes(path) == encode_png_rgb(picture.data(), frame_width, frame_height));
}
#endif

}  // namespace
