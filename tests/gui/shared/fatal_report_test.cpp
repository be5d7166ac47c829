// An invalid opcode: the fatal box, shown from the frame thread, then the program ends by
// itself with code 0.
#include "gui_programs.h"
#include "program_under_test.h"

namespace {

class FatalReport : public ProgramUnderTest {};

TEST_F(FatalReport, ShowsTheInvalidOpcodeAndEndsTheProgramAfterOk)
{
    ASSERT_TRUE(start_past_warnings({program_file_name(gui_program("invalid_opcode"))}));

    MessageBoxView fatal;
    ASSERT_TRUE(wait_for_message_box(fatal));
    expect_message_box(fatal, fatal_caption, invalid_opcode);
    ASSERT_TRUE(dismiss_with_key(fatal.window, fatal.caption, evdev_return));
    ASSERT_TRUE(wait_for_exit(15s)) << "the program did not end after the fatal box";
    EXPECT_EQ(program.exit_code, 0);
}

}  // namespace
