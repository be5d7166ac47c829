// An invalid opcode: the fatal box, shown from the frame thread, then the program ends
// by itself with code 0.
#include "gui_programs.h"
#include "windows_program.h"

namespace {

class FatalReport : public WindowsProgram {};

TEST_F(FatalReport, ShowsTheInvalidOpcodeAndEndsTheProgramAfterOk)
{
    TempDir dir;
    start_program({windows_path(write_snapshot(dir, invalid_opcode_image(), "invalid.mr5"))});
    ASSERT_TRUE(wait_for_main_window());
    dismiss_startup_warnings();
    ASSERT_FALSE(HasFatalFailure());

    ShownWindow fatal;
    ASSERT_TRUE(wait_for_window(" Tarvik - Fatal error", fatal));
    expect_message_box(fatal, " Tarvik - Fatal error", "Invalid 6809 operation code");
    ASSERT_TRUE(dismiss_with_key(fatal, evdev_return));
    ASSERT_TRUE(wait_for_exit(15s)) << "the program did not end after the fatal box";
    EXPECT_EQ(program.exit_code, 0);
}

}  // namespace
