// An invalid opcode: the fatal box, shown from the frame thread, then the program ends by
// itself with code 0.
#include "gui_programs.h"
#include "program_under_test.h"

namespace {

class FatalReport : public ProgramUnderTest {};

TEST_F(FatalReport, ShowsTheInvalidOpcodeAndEndsTheProgramAfterOk)
{
    ASSERT_TRUE(start_past_warnings({program_file_name(gui_program("invalid_opcode"))}));
    expect_fatal_report_ending_the_program(invalid_opcode);
}

}  // namespace
