/*
 * Checks how the program's command line is turned into an action, a snapshot path, a message and a
 * set of options. Both tests walk a table of cases: each row's words go through read, which builds
 * an argv like the one main receives, and the result is compared with the row. The first test
 * covers snapshots, help and refusals, with expand putting real temporary paths in place of the
 * placeholders; the second covers the options that change one run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/desktop_command_line.h"
#include "mr5_fixture.h"

namespace {

// The pointers in argv lead into words, so words is complete before the first is taken and must
// not grow afterwards. For {"--zoom", "3"} the call gets argc 3 and four pointers, the last one
// null.
DesktopCommandLine read(const std::vector<std::string>& arguments)
{
    std::vector<std::string> words = {"mo5"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // By reference, since a copy's data() would dangle after each turn of the loop.
    for (std::string& word : words)
        argv.push_back(word.data());
    // As in main, argv[argc] is null; argc is taken from words and so leaves this entry out.
    argv.push_back(nullptr);
    return read_desktop_command_line(static_cast<int>(words.size()), argv.data());
}

// {snap} is a snapshot that exists, {missing} one that does not, {dir} a directory.
std::string expand(const std::string& text, const TempDir& dir)
{
    std::string result = text;
    for (auto [name, value] : {std::pair<std::string, std::string>{"{snap}", dir.file("a.mr5")},
                               {"{missing}", dir.file("missing.mr5")},
                               {"{dir}", dir.path.string()}}) {
        // Each search starts again from the beginning, so a value must not contain its own
        // placeholder, or the loop would never end.
        for (size_t at = result.find(name); at != std::string::npos; at = result.find(name))
            result.replace(at, name.size(), value);
    }
    return result;
}

#ifdef _WIN32
// The system's own words, which Wine and Windows put differently: only the start is fixed.
constexpr const char* no_such_file = nullptr;
constexpr const char* is_a_directory = nullptr;
#else
// Compared exactly, as the end of the message after the path and ": ".
constexpr const char* no_such_file = "No such file or directory";
constexpr const char* is_a_directory = "Is a directory";
#endif

// One row of the first test. Arguments, snapshot and message may hold placeholders and go through
// expand before use; reason is used as it stands.
struct CommandLineCase {
    std::vector<std::string> arguments;
    DesktopAction action;
    std::string snapshot;  // run
    std::string message;   // refuse: the whole line, or its start when reason is null
    // An empty string means the message is already the whole line. Null asks only that some
    // further text follows it, whatever the words.
    const char* reason;    // refuse after the open: what follows the message
    bool with_usage;
};

TEST(DesktopCommandLine, ReadsTheSnapshotOrRefusesNamingWhatIsWrong)
{
    TempDir dir;
    // One byte is enough here: the row with {snap} expects run for a file that merely exists.
    // Nothing writes missing.mr5, which the {missing} rows rely on.
    dir.write("a.mr5", {0x00});
    // An empty argument is not the same as none: no words at all give run with an empty path,
    // while "" is taken as a file name and refused when it cannot be opened. A shortened --he
    // counts as --help.
    const CommandLineCase cases[] = {
        {{}, DesktopAction::run, "", "", nullptr, false},
        {{"{snap}"}, DesktopAction::run, "{snap}", "", nullptr, false},
        {{"-h"}, DesktopAction::show_usage, "", "", nullptr, false},
        {{"--help"}, DesktopAction::show_usage, "", "", nullptr, false},
        {{"--he"}, DesktopAction::show_usage, "", "", nullptr, false},
        // --help wins over the operands, whatever they are.
        {{"{missing}", "{snap}", "--help"}, DesktopAction::show_usage, "", "", nullptr, false},
        {{"--bogus"}, DesktopAction::refuse, "", "mo5: unknown option '--bogus'", "", true},
        {{"-x", "{snap}"}, DesktopAction::refuse, "", "mo5: unknown option '-x'", "", true},
        {{"--help=yes"}, DesktopAction::refuse, "", "mo5: option --help takes no value", "", true},
        {{"{snap}", "{missing}"}, DesktopAction::refuse, "", "mo5: more than one snapshot given: '{missing}'", "",
         true},
        // After "--" a word that starts with '-' is a snapshot's name.
        {{"--", "-no-such.mr5"}, DesktopAction::refuse, "", "mo5: cannot open -no-such.mr5: ", no_such_file, false},
        {{"{missing}"}, DesktopAction::refuse, "", "mo5: cannot open {missing}: ", no_such_file, false},
        {{""}, DesktopAction::refuse, "", "mo5: cannot open : ", no_such_file, false},
#ifndef _WIN32
        {{"{dir}"}, DesktopAction::refuse, "", "mo5: cannot open {dir}: ", is_a_directory, false},
#else
        {{"/?"}, DesktopAction::show_usage, "", "", nullptr, false},
#endif
    };
    for (const CommandLineCase& c : cases) {
        std::vector<std::string> arguments;
        std::string shown;
        for (const std::string& argument : c.arguments) {
            arguments.push_back(expand(argument, dir));
            // Keeps the placeholder rather than the temporary path, so a failure shows the row as
            // it is written in the table.
            shown += " '" + argument + "'";
        }
        DesktopCommandLine result = read(arguments);
        EXPECT_EQ(result.action, c.action) << shown;
        EXPECT_EQ(result.with_usage, c.with_usage) << shown;
        if (c.action == DesktopAction::run) {
            EXPECT_EQ(result.snapshot_path, expand(c.snapshot, dir)) << shown;
        }
        if (c.action != DesktopAction::refuse)
            continue;
        std::string message = expand(c.message, dir);
        // With a reason the texts must be equal. Without one, rfind at position 0 tests for the
        // start, and the size check makes sure that something comes after it.
        if (c.reason != nullptr)
            EXPECT_EQ(result.message, message + c.reason) << shown;
        else
            EXPECT_TRUE(result.message.rfind(message, 0) == 0 && result.message.size() > message.size())
                << shown << ": " << result.message;
    }
}

struct OptionsCase {
    std::vector<std::string> arguments;
    // Filled by position: zoom, speed, then unlimited. A zoom or speed of 0 stands for an option
    // that was not given.
    DesktopOptions options;  // run
    const char* refusal;     // the whole message, or nullptr for a run
};

// Each option over the settings file for one run; a bad value names the option and the
// value, with the usage after it.
TEST(DesktopCommandLine, ReadsTheOptionsOfOneRun)
{
    // The last of a repeated option wins, and a number after unlimited also clears unlimited:
    // "--speed unlimited --speed 400" gives 400 and false. The value 22 shows that the whole word
    // must match, not just its first digit, and Unlimited that case counts.
    const OptionsCase cases[] = {
        {{}, {}, nullptr},
        {{"--zoom", "3"}, {3, 0, false, false, false}, nullptr},
        {{"--zoom=1", "--zoom", "4"}, {4, 0, false, false, false}, nullptr},
        {{"--speed", "200"}, {0, 200, false, false, false}, nullptr},
        {{"--speed=unlimited"}, {0, 0, true, false, false}, nullptr},
        {{"--speed", "unlimited", "--speed", "400"}, {0, 400, false, false, false}, nullptr},
        {{"--smooth", "--full-screen"}, {0, 0, false, true, true}, nullptr},
        {{"--zoom", "0"}, {}, "mo5: bad zoom '0' for --zoom (expected 1, 2, 3 or 4)"},
        {{"--zoom", "22"}, {}, "mo5: bad zoom '22' for --zoom (expected 1, 2, 3 or 4)"},
        {{"--speed", "150"}, {}, "mo5: bad speed '150' for --speed (expected 100, 200, 400 or unlimited)"},
        {{"--speed", "Unlimited"}, {}, "mo5: bad speed 'Unlimited' for --speed (expected 100, 200, 400 or unlimited)"},
        {{"--zoom"}, {}, "mo5: option --zoom needs a value"},
        {{"--smooth=1"}, {}, "mo5: option --smooth takes no value"},
    };
    for (const OptionsCase& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments)
            shown += " '" + argument + "'";
        DesktopCommandLine result = read(c.arguments);
        // A refused row ends here; its options are only a filler and are not compared.
        if (c.refusal != nullptr) {
            EXPECT_EQ(result.action, DesktopAction::refuse) << shown;
            EXPECT_EQ(result.message, c.refusal) << shown;
            EXPECT_TRUE(result.with_usage) << shown;
            continue;
        }
        // Stops the test at once, printing the message, because the options of a line that did not
        // lead to a run say nothing.
        ASSERT_EQ(result.action, DesktopAction::run) << shown << ": " << result.message;
        EXPECT_EQ(result.options.zoom, c.options.zoom) << shown;
        EXPECT_EQ(result.options.speed_percent, c.options.speed_percent) << shown;
        EXPECT_EQ(result.options.unlimited_speed, c.options.unlimited_speed) << shown;
        EXPECT_EQ(result.options.smooth_picture, c.options.smooth_picture) << shown;
        EXPECT_EQ(result.options.full_screen, c.options.full_screen) << shown;
    }
    // The usage text must name each option together with the form of its value, so a change of
    // wording there has to be made here too.
    for (const char* option : {"--zoom N", "--full-screen", "--speed PERCENT|unlimited", "--smooth"})
        EXPECT_NE(desktop_usage_text().find(option), std::string::npos) << option;
}

}  // namespace
