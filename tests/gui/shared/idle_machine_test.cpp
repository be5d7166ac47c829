// Before any snapshot the machine is idle: the picture black, and a cancelled File
// dialog leaves it so; the command can be given again.
#include "program_under_test.h"

namespace {

class IdleMachine : public ProgramUnderTest {};

TEST_F(IdleMachine, ACancelledDialogLeavesItIdleAndTheCommandComesAgain)
{
    ASSERT_TRUE(start_past_warnings({}));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("dialog " + std::to_string(round + 1));
        XWindowId dialog = 0;
        std::string name;
        ASSERT_TRUE(open_file_dialog(dialog, name));
        ASSERT_TRUE(dismiss_with_key(dialog, name, evdev_escape));
    }
    Picture seen;
    EXPECT_TRUE(wait_for_picture(
        [](const Picture& p) { return all_pixels(p, 0, 0, picture_width, picture_height, 0x000000); }, seen))
        << "the picture is not all black: " << keep(seen, "picture");
}

}  // namespace
