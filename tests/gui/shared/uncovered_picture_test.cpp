// A window that closes over part of the picture (a message box, a dialog, any other
// program's window) leaves the whole picture shown, wherever its going falls among the
// window's presentations: a still snapshot loaded while a window of the test's own
// comes and goes over part of the picture, and then all of the picture is the snapshot's,
// pixel for pixel as mo5-run's screenshot shows it.
#include "gui_programs.h"
#include "program_under_test.h"

namespace {

class UncoveredPicture : public ProgramUnderTest {
protected:
    // Shows and hides the cover once, and takes the picture where it was.
    Picture flicker_cover()
    {
        x_show_cover(cover, true);
        x_show_cover(cover, false);
        return cropped(picture(), cover_rect.x - picture_area.x, cover_rect.y - picture_area.y, cover_rect.width,
                       cover_rect.height);
    }

    ScreenRect picture_area;
    ScreenRect cover_rect;
    XWindowId cover = 0;
};

TEST_F(UncoveredPicture, AllOfTheNewPictureShowsOnceAWindowOverPartOfItHasGone)
{
    // Each load changes every pixel: black, then the one, the other, the one...
    const std::string snapshots[2] = {gui_program("loaded_picture"), gui_program("other_loaded_picture")};
    const Picture expected[2] = {expected_picture(snapshots[0], 50), expected_picture(snapshots[1], 50)};
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(start_past_warnings({}));
    picture_area = picture_rect();
    cover_rect = {picture_area.x + 32, picture_area.y + 32, picture_area.width / 3, picture_area.height / 3};
    cover = x_create_cover(cover_rect);

    // The cover's going exposes its rectangle of the window, and the window paints it
    // at once, unlike the presentation, which comes at its own time: one change may fall
    // between the two, so several are tried.
    for (int load = 0; load < 6; ++load) {
        SCOPED_TRACE("load " + std::to_string(load + 1));
        const Picture& shown = expected[load % 2];
        Picture expected_under_cover = cropped(shown, cover_rect.x - picture_area.x, cover_rect.y - picture_area.y,
                                               cover_rect.width, cover_rect.height);
        std::string error;
        ASSERT_TRUE(x_drop_file(main_window, picture_area.x + picture_area.width - 40,
                                picture_area.y + picture_area.height - 40, snapshots[load % 2], error))
            << error;
        Picture under_cover;
        ASSERT_TRUE(wait_until(
            [&] {
                under_cover = flicker_cover();
                return differing_pixels(under_cover, expected_under_cover) == 0;
            },
            15s, 2ms))
            << "the snapshot does not show where the cover was: " << keep(under_cover, "under-cover");
        // Over the next presentations too: the window's ten a second.
        auto until = std::chrono::steady_clock::now() + 300ms;
        while (std::chrono::steady_clock::now() < until) {
            flicker_cover();
            std::this_thread::sleep_for(2ms);
        }
        ASSERT_TRUE(expect_picture(shown));
    }
}

}  // namespace
