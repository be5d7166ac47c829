// mo5 SNAPSHOT.mr5: the window shows, pixel for pixel, what mo5-run's screenshot of the
// same snapshot shows, each pixel as a 2 x 2 block.
#include "gui_programs.h"
#include "program_under_test.h"

namespace {

class CommandLine : public ProgramUnderTest {};

TEST_F(CommandLine, LoadsTheSnapshotItNames)
{
    std::string snapshot = gui_program("still_picture");
    Picture expected = expected_picture(snapshot, 50);
    ASSERT_TRUE(start_past_warnings({program_file_name(snapshot)}));
    expect_picture(expected);
}

}  // namespace
