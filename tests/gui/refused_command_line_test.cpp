// A command line that mo5 cannot run ends it before any window opens, with exit status
// 2 and one line on standard error that names what is wrong; --help prints the usage.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "desktop_program.h"

namespace {

class RefusedCommandLine : public DesktopProgram {
protected:
    // Runs mo5 to its end; false (with the test failed) when it does not end by itself.
    bool run_to_end(const std::vector<std::string>& args)
    {
        start_program(args);
        bool ended = wait_for_exit(15s);
        EXPECT_TRUE(ended) << "mo5 did not end by itself";
        return ended;
    }

    std::string program_stdout() const { return read_whole_file(artefact("stdout.txt")); }
};

TEST_F(RefusedCommandLine, SnapshotThatCannotBeOpenedIsNamedBeforeAnyWindow)
{
    std::string missing = artefact("missing.mr5");
    std::string folder = artefact("folder.mr5");
    std::filesystem::create_directories(folder);
    struct RefusalCase {
        std::string path;
        std::string reason;
    };
    // A FIFO without a writer must not make the check wait.
    std::string fifo = artefact("fifo.mr5");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<RefusalCase> cases = {
        {missing, "No such file or directory"}, {folder, "Is a directory"}, {fifo, "not a regular file"}};
    // Permission bits do not stop root.
    if (geteuid() != 0) {
        std::string locked = artefact("locked.mr5");
        std::ofstream(locked) << "x";
        chmod(locked.c_str(), 0);
        cases.push_back({locked, "Permission denied"});
    }
    for (const RefusalCase& c : cases) {
        ASSERT_TRUE(run_to_end({c.path}));
        EXPECT_EQ(program.exit_code, 2) << c.path;
        EXPECT_EQ(program_stderr(), "mo5: cannot open " + c.path + ": " + c.reason + "\n");
    }
}

// The name is the user's as typed, also when it is relative to where mo5 was started.
TEST_F(RefusedCommandLine, RelativeNameIsReportedAsGiven)
{
    std::string relative = std::filesystem::relative(artefact("missing.mr5")).string();
    ASSERT_TRUE(run_to_end({relative}));
    EXPECT_EQ(program.exit_code, 2);
    EXPECT_EQ(program_stderr(), "mo5: cannot open " + relative + ": No such file or directory\n");
}

TEST_F(RefusedCommandLine, UsageErrorsNameTheOptionAndHelpPrintsTheUsage)
{
    ASSERT_TRUE(run_to_end({"--frobnicate"}));
    EXPECT_EQ(program.exit_code, 2);
    EXPECT_EQ(program_stderr().rfind("mo5: unknown option '--frobnicate'\nusage: mo5 ", 0), 0u) << program_stderr();

    ASSERT_TRUE(run_to_end({"--help"}));
    EXPECT_EQ(program.exit_code, 0);
    EXPECT_EQ(program_stdout().rfind("usage: mo5 ", 0), 0u) << program_stdout();
}

}  // namespace
