// The View menu's commands: the zoom, full screen and the light pen in it, the smooth
// picture, the screenshot.
#include <algorithm>
#include <filesystem>
#include <thread>

#include "gui_programs.h"
#include "xdotool.h"
#include "program_under_test.h"

namespace {

class ViewMenu : public ProgramUnderTest {
protected:
    // The picture area once it has that size and has kept its place for a few polls:
    // leaving full screen, the window takes its width before its height and position.
    bool wait_for_area(int width, int height, bool full_screen, ScreenRect& area)
    {
        ScreenRect before{};
        int steady_polls = 0;
        bool sized = wait_until(
            [&] {
                area = picture_area_rect(full_screen);
                bool same = area.x == before.x && area.y == before.y && area.width == before.width &&
                            area.height == before.height;
                before = area;
                steady_polls = same ? steady_polls + 1 : 0;
                return area.width == width && area.height == height && steady_polls >= 4;
            },
            10s, 50ms);
        EXPECT_TRUE(sized) << "the picture area is " << area.width << " x " << area.height << ", not " << width
                           << " x " << height;
        return sized;
    }

    // The pen probe's two numbers, read from its bits in the picture area: each MO5
    // pixel a zoom x zoom block from (left, top).
    static int probe_number(const Picture& area, int left, int top, int zoom, int first_row)
    {
        int number = 0;
        for (int bit = 0; bit < 16; ++bit)
            number = number * 2 + (area.at(left + zoom * (8 + bit), top + zoom * (8 + first_row)) == 0xFFFFFF);
        return number;
    }

    const std::string still = gui_program("still_picture");

    // A picture of one colour, or the first pixel where another starts; -1 when none.
    static int second_colour_at(const Picture& picture)
    {
        uint32_t first = picture.at(0, 0);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (picture.at(x, y) != first)
                    return y * picture.width + x;
        return -1;
    }

    // Watches the program that draws a colour per frame for ten seconds: the pictures
    // seen, and the first that mixes two frames.
    int watch_frames(Picture& mixed, int& colours_seen)
    {
        std::vector<uint32_t> colours;
        int pictures = 0;
        auto end = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < end) {
            Picture seen = area_picture();
            ++pictures;
            if (second_colour_at(seen) >= 0) {
                mixed = seen;
                break;
            }
            if (std::find(colours.begin(), colours.end(), seen.at(0, 0)) == colours.end())
                colours.push_back(seen.at(0, 0));
        }
        colours_seen = static_cast<int>(colours.size());
        return pictures;
    }
};

TEST_F(ViewMenu, ZoomThreeShowsThePictureThreeTimesItsSize)
{
    ASSERT_TRUE(start_past_warnings({program_file_name(still)}));
    press_accelerator(evdev_1 + 2);
    ScreenRect area;
    ASSERT_TRUE(wait_for_area(1008, 648, false, area));
    Picture expected = expected_picture(still, 50, 3);
    Picture seen;
    EXPECT_TRUE(wait_for_picture([&](const Picture&) { return differing_pixels(area_picture(), expected) == 0; }, seen))
        << "zoomed x3, the window is not mo5-run's screenshot x3: " << keep(area_picture(), "window") << ", "
        << keep(expected, "expected");
    press_accelerator(evdev_1 + 1);
    EXPECT_TRUE(wait_for_area(672, 432, false, area));
}

// Full screen: the largest whole factor that fits the screen, the picture centred on
// black, the pen where the pointer is on it; left, the window as it was.
TEST_F(ViewMenu, FullScreenCentresThePictureAndThePenFollows)
{
    const std::string probe = gui_program("pen_position");
    ASSERT_TRUE(start_past_warnings({program_file_name(probe)}));
    Picture expected_window = expected_picture(probe, 5);
    expect_picture(expected_window);
    ScreenRect window_area = picture_area_rect(false);

    press_accelerator(evdev_return);
    ScreenRect screen = x_screen_rect();
    ScreenRect area;
    ASSERT_TRUE(wait_for_area(screen.width, screen.height, true, area));
    int zoom = std::min(screen.width / 336, screen.height / 216);
    int left = (screen.width - zoom * 336) / 2;
    int top = (screen.height - zoom * 216) / 2;
    Picture expected = filled_picture(screen.width, screen.height, 0x000000);
    paste(expected, expected_picture(probe, 5, zoom), left, top);
    Picture seen;
    EXPECT_TRUE(wait_for_picture([&](const Picture&) {
        seen = area_picture(true);
        return differing_pixels(seen, expected) == 0;
    }, seen)) << "in full screen the picture is not mo5-run's x" << zoom << " centred on black: " << keep(seen, "full-screen")
              << ", " << keep(expected, "expected");

    // Into the middle of MO5 screen pixel (100, 50).
    x_move_pointer(area.x + left + zoom * (8 + 100) + zoom / 2, area.y + top + zoom * (8 + 50) + zoom / 2);
    bool answers = wait_until([&] {
        seen = area_picture(true);
        return probe_number(seen, left, top, zoom, 0) == 100 && probe_number(seen, left, top, zoom, 8) == 50;
    }, 10s, 50ms);
    EXPECT_TRUE(answers) << "the pen reads " << probe_number(seen, left, top, zoom, 0) << ", "
                         << probe_number(seen, left, top, zoom, 8) << ", not 100, 50: " << keep(seen, "pen");

    press_accelerator(evdev_return);
    ASSERT_TRUE(wait_for_area(window_area.width, window_area.height, false, area));
    answers = wait_until([&] {
        // Pointed again each poll, should the window still settle after the area did.
        area = picture_area_rect(false);
        x_move_pointer(area.x + 2 * (8 + 30) + 1, area.y + 2 * (8 + 40) + 1);
        seen = area_picture();
        return probe_number(seen, 0, 0, 2, 0) == 30 && probe_number(seen, 0, 0, 2, 8) == 40;
    }, 10s, 50ms);
    EXPECT_TRUE(answers) << "back in the window the pen reads " << probe_number(seen, 0, 0, 2, 0) << ", "
                         << probe_number(seen, 0, 0, 2, 8) << ", not 30, 40: " << keep(seen, "pen-in-window");
}

// Frames back to back, so that most pictures are taken in the middle of a frame: ten
// copies a second then show two colours at once. Chosen from the View menu, the smooth
// picture shows each frame whole: over ten seconds no picture of two colours, while
// the colours go on changing, there and at 100 % (from the Machine menu).
TEST_F(ViewMenu, TheSmoothPictureNeverMixesTwoFrames)
{
    ASSERT_TRUE(start_past_warnings({"--speed", "unlimited", program_file_name(gui_program("colour_per_frame"))}));
    Picture mixed;
    int colours = 0;
    watch_frames(mixed, colours);
    EXPECT_FALSE(mixed.pixels.empty()) << "ten copies a second never showed the middle of a frame";

    constexpr int evdev_v = 47;
    constexpr int evdev_m = 50;
    struct Step {
        int menu;
        int item;
        const char* what;
    };
    for (const Step& step : {Step{evdev_v, evdev_m, "unlimited speed"}, Step{evdev_m, evdev_1, "100 %"}}) {
        // The menu, then its item's mnemonic once the drop-down is up; a mnemonic that
        // came before the menu took the keyboard leaves the drop-down open: again then.
        size_t windows = visible_windows_of(program.pid).size();
        auto menu_open = [&] { return visible_windows_of(program.pid).size() > windows; };
        open_menu(step.menu);
        wait_until(menu_open, 5s, 50ms);
        std::this_thread::sleep_for(300ms);
        for (int attempt = 0; attempt < 3; ++attempt) {
            x_key(step.item, true);
            x_key(step.item, false);
            if (wait_until([&] { return !menu_open(); }, 3s, 50ms))
                break;
        }
        mixed = Picture{};
        std::this_thread::sleep_for(500ms);  // the menu gone from over the picture
        int pictures = watch_frames(mixed, colours);
        EXPECT_TRUE(mixed.pixels.empty()) << step.what << ": a picture with two colours, the second at pixel "
                                          << second_colour_at(mixed) << ": " << keep(mixed, "mixed");
        EXPECT_GE(colours, 8) << step.what << ": over " << pictures << " pictures only " << colours
                              << " colours were seen";
    }
}

TEST_F(ViewMenu, ScreenshotWritesThePictureAndShowsItsName)
{
    ASSERT_TRUE(start_past_warnings({program_file_name(still)}));
    Picture expected = expected_picture(still, 50, 1);
    expect_picture(expected_picture(still, 50));
    press_accelerator(evdev_c);
    std::string file;
    // The write goes through a temporary file of another name.
    bool written = wait_until([&] {
        for (const auto& entry : std::filesystem::directory_iterator(pictures_folder())) {
            std::string name = entry.path().filename().string();
            if (name.rfind("mo5-", 0) == 0 && entry.path().extension() == ".png")
                file = name;
        }
        return !file.empty();
    }, 10s, 50ms);
    ASSERT_TRUE(written) << "no file in " << pictures_folder();
    EXPECT_EQ(file.size(), std::string("mo5-YYYYMMDD-HHMMSS.png").size()) << file;
    EXPECT_EQ(file.rfind("mo5-", 0), 0u) << file;
    EXPECT_TRUE(wait_for_title(expected_title + " - " + file, 2s));
    Picture saved;
    ASSERT_TRUE(load_png(pictures_folder() + "/" + file, saved));
    EXPECT_EQ(differing_pixels(saved, expected), 0) << "the screenshot is not mo5-run's";
    EXPECT_TRUE(wait_for_title(expected_title, 5s)) << "the file's name stays in the title";
}

}  // namespace
