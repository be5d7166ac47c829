// A snapshot on the command line that mo5.exe cannot open: a box with the same line as
// the Linux program's standard error, no main window, and exit status 2 once it is
// dismissed. (mo5-win-query reads texts of one line only, so the usage errors, whose
// box holds the usage below the message, are left to the unit tests.)
#include <filesystem>

#include "windows_program.h"

namespace {

class RefusedCommandLine : public WindowsProgram {
protected:
    // The box that refuses the command line, then the program's end once it is
    // dismissed. Its one text is returned; empty (with the test failed) when no box came.
    std::string refusal_of(const std::vector<std::string>& args)
    {
        start_program(args);
        MessageBoxView box;
        if (!wait_for_message_box(box))
            return {};
        EXPECT_EQ(box.caption, "mo5");
        EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
        WindowView main;
        EXPECT_FALSE(inspect("class", "MO5", main)) << "the main window opened";
        std::string text = box.texts.size() == 1 ? box.texts[0] : std::string();
        EXPECT_EQ(box.texts.size(), 1u);
        EXPECT_TRUE(dismiss_with_key(box.window, box.caption, evdev_return));
        EXPECT_TRUE(wait_for_exit(15s)) << "mo5.exe did not end after its box";
        EXPECT_EQ(program.exit_code, 2);
        return text;
    }
};

TEST_F(RefusedCommandLine, SnapshotThatCannotBeOpenedIsNamedBeforeAnyWindow)
{
    std::string missing = windows_path(artefact("missing.mr5"));
    std::string text = refusal_of({missing});
    std::string start = "mo5: cannot open " + missing + ": ";
    EXPECT_EQ(text.rfind(start, 0), 0u) << text;
    EXPECT_GT(text.size(), start.size()) << "no reason given";
}

}  // namespace
