// A snapshot dragged from a file manager and dropped on the window (the X drag-and-drop
// protocol, a text/uri-list) is loaded as if chosen in the File dialog.
#include "gui_programs.h"
#include "program_under_test.h"

namespace {

class FileDrop : public ProgramUnderTest {};

TEST_F(FileDrop, LoadsTheDroppedSnapshot)
{
    std::string snapshot = gui_program("still_picture");
    Picture expected = expected_picture(snapshot, 50);
    ASSERT_TRUE(start_past_warnings({}));
    ScreenRect area = picture_rect();
    std::string error;
    ASSERT_TRUE(x_drop_file(main_window, area.x + area.width / 2, area.y + area.height / 2, snapshot, error)) << error;
    expect_picture(expected);
}

}  // namespace
