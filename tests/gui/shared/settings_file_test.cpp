// The settings file: read at the start, lines it cannot read skipped with a line on
// standard error each, written when the user changes an option from a menu, and the
// command line over it for one run.
#include <filesystem>
#include <fstream>

#include "gui_programs.h"
#include "program_under_test.h"
#include "run_mo5.h"

namespace {

class SettingsFile : public ProgramUnderTest {
protected:
    void write_settings(const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(settings_file()).parent_path());
        std::ofstream(settings_file(), std::ios::binary) << text;
    }

    bool area_is(int width, int height)
    {
        ScreenRect area;
        bool sized = wait_until(
            [&] {
                area = picture_area_rect(false);
                return area.width == width && area.height == height;
            },
            10s, 50ms);
        EXPECT_TRUE(sized) << "the picture area is " << area.width << " x " << area.height << ", not " << width
                           << " x " << height;
        return sized;
    }

    void restart(const std::vector<std::string>& args)
    {
        x_request_close(main_window);
        ASSERT_TRUE(wait_for_exit(15s));
        main_window = 0;
        ASSERT_TRUE(start_past_warnings(args));
    }

    const std::string still = gui_program("still_picture");
};

TEST_F(SettingsFile, BadLinesAreSkippedAndTheRestApplies)
{
    write_settings("zoom=9\nno equals sign\nzoom=3\ncolour=blue\n");
    ASSERT_TRUE(start_past_warnings({program_file_name(still)}));
    ASSERT_TRUE(area_is(1008, 648));
    std::string err = program_stderr();
    for (const char* line : {", line 1: zoom must be 1, 2, 3 or 4, not \"9\"; the line is skipped",
                             ", line 2: no \"=\" between a name and a value; the line is skipped",
                             ", line 4: unknown setting \"colour\"; the line is skipped"})
        EXPECT_NE(err.find(line), std::string::npos) << "no \"" << line << "\" on standard error:\n" << err;
    EXPECT_EQ(read_text_file(settings_file()), "zoom=9\nno equals sign\nzoom=3\ncolour=blue\n")
        << "the file was written without a change from a menu";
}

// A zoom chosen from the menu is the next start's; one from the command line is not
// written.
TEST_F(SettingsFile, AChoiceFromTheMenuIsRememberedTheCommandLineIsNot)
{
    ASSERT_TRUE(start_past_warnings({program_file_name(still)}));
    EXPECT_FALSE(std::filesystem::exists(settings_file())) << "written with nothing changed";
    press_accelerator(evdev_1);
    ASSERT_TRUE(area_is(336, 216));
    ASSERT_TRUE(wait_until([&] { return read_text_file(settings_file()).find("zoom=1\n") != std::string::npos; }, 5s))
        << read_text_file(settings_file());
    std::string remembered = read_text_file(settings_file());

    restart({program_file_name(still)});
    EXPECT_TRUE(area_is(336, 216));
    restart({"--zoom", "3", program_file_name(still)});
    EXPECT_TRUE(area_is(1008, 648));
    EXPECT_EQ(read_text_file(settings_file()), remembered);
}

}  // namespace
