// An invalid opcode: the fatal box, then the program ends by itself with code 0.
#include "desktop_program.h"
#include "gui_programs.h"

namespace {

class FatalReport : public DesktopProgram {};

TEST_F(FatalReport, ShowsTheInvalidOpcodeAndEndsTheProgramAfterOk)
{
    ASSERT_TRUE(start_past_warnings({gui_program("invalid_opcode")}));

    Dialog fatal;
    ASSERT_TRUE(wait_for_dialog(fatal));
    expect_message_box(fatal, fatal_caption, invalid_opcode);
    ASSERT_TRUE(dismiss_with_key(fatal, evdev_return));
    ASSERT_TRUE(wait_for_exit(15s)) << "the program did not end after the fatal box";
    EXPECT_EQ(program.exit_code, 0);
}

}  // namespace
