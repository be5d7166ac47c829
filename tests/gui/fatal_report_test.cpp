// An invalid opcode: the fatal box, then the program ends by itself with code 0.
#include "desktop_program.h"
#include "gui_programs.h"

namespace {

class FatalReport : public DesktopProgram {};

TEST_F(FatalReport, ShowsTheInvalidOpcodeAndEndsTheProgramAfterOk)
{
    ASSERT_TRUE(start_past_warnings({keep_snapshot(invalid_opcode_image(), "invalid.mr5")}));

    Dialog fatal;
    ASSERT_TRUE(wait_for_dialog(fatal));
    EXPECT_EQ(fatal.caption, fatal_caption);
    EXPECT_EQ(fatal.accessible.names_of("label"), std::vector<std::string>{invalid_opcode});
    EXPECT_EQ(fatal.accessible.names_of("push button"), std::vector<std::string>{"OK"});
    ASSERT_TRUE(dismiss_with_key(fatal, evdev_return));
    ASSERT_TRUE(wait_for_exit(15s)) << "the program did not end after the fatal box";
    EXPECT_EQ(program.exit_code, 0);
}

}  // namespace
