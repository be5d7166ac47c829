// An invalid opcode: the fatal box, shown from the frame thread, then the program ends by
// itself with code 0.
#include "gui_programs.h"
#include "program_under_test.h"

namespace {

class FatalReport : public ProgramUnderTest {};

TEST_F(FatalReport, ShowsTheInvalidOpcodeAndEndsTheProgramAfterOk)
{
    ASSERT_TRUE(start_past_warnings({program_file_name(keep_snapshot(invalid_opcode_image(), "invalid.mr5"))}));

    MessageBoxView fatal;
    ASSERT_TRUE(wait_for_message_box(fatal));
    EXPECT_EQ(fatal.caption, fatal_caption);
    EXPECT_EQ(fatal.texts, std::vector<std::string>{invalid_opcode});
    EXPECT_EQ(fatal.buttons, std::vector<std::string>{"OK"});
    EXPECT_FALSE(fatal.shows_icon);
    ASSERT_TRUE(dismiss_with_key(fatal.window, fatal.caption, evdev_return));
    ASSERT_TRUE(wait_for_exit(15s)) << "the program did not end after the fatal box";
    EXPECT_EQ(program.exit_code, 0);
}

}  // namespace
