// Bad command lines and files: a one-line message naming the problem on stderr,
// exit status 2, nothing on stdout, and no output file left behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_mo5.h"
#include "test_machine.h"

namespace {

// Arguments may name files of the test's directory:
//   {snap}    a valid snapshot            {dir}  the directory itself
//   {script}  the malformed input script  {out}  an output path that must not appear
struct ErrorCase {
    // GoogleTest appends this to the test's name, so it must be unique within its suite and hold
    // only letters, digits and underscores.
    const char* name;
    // Passed in this order after the placeholders are filled in; the snapshot is named explicitly,
    // so a case can also leave it out or give it twice.
    std::vector<std::string> args;
    // Searched for as a substring of stderr, so a case may give just the stable part, as
    // frames_huge does by leaving out the long number.
    std::string message;  // part of the message
    // Written to script.txt even when empty, which keeps the directory's expected contents the
    // same for every case.
    std::string script = "";
};

// Test names say enough; the default would dump the bytes of the case.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// Holds no state of its own; it ties the one test body below to the three tables of cases, each
// instantiated under its own prefix.
class CommandLineError : public ::testing::TestWithParam<ErrorCase> {};

// Works on its own copy of the argument, so the shared case stays unchanged. A placeholder may be
// part of a longer argument: "{dir}/none.mr5" becomes the directory's path followed by
// "/none.mr5".
std::string substitute(std::string arg, const TempDir& dir)
{
    const std::pair<std::string, std::string> names[] = {
        {"{snap}", dir.file("ok.mr5")},
        {"{script}", dir.file("script.txt")},
        {"{out}", dir.file("out.file")},
        {"{dir}", dir.path.string()},
    };
    for (const auto& [from, to] : names) {
        // Each search starts again at the front, so repeated placeholders are all replaced. The
        // loop ends only because no replacement contains the placeholder it stands for.
        for (size_t at; (at = arg.find(from)) != std::string::npos;)
            arg.replace(at, from.size(), to);
    }
    return arg;
}

TEST_P(CommandLineError, IsReportedWithStatusTwo)
{
    const ErrorCase& c = GetParam();
    TempDir dir;
    // The program is a branch to itself. The snapshot is valid, so that a failure comes from the
    // case's own arguments and not from the file behind {snap}.
    write_snapshot(dir, program_image({0x20, 0xFE}), "ok.mr5");
    write_text(dir, "script.txt", c.script);
    std::vector<std::string> args;
    for (const std::string& arg : c.args)
        args.push_back(substitute(arg, dir));

    RunResult run = run_mo5(args);
    EXPECT_EQ(run.exit_code, 2);
    // Cases that also ask for --state or --peek must fail before any of that output is printed.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Must stop the test here: on an empty string the next check would pass, because find returns
    // npos and size() - 1 wraps round to the same value.
    ASSERT_FALSE(run.err.empty());
    // The first newline has to be the last character, which demands both a terminated line and no
    // second one.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    // Nothing but the two files the test made: no output, no temporary file.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        left.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no particular order, so they are sorted to match the
    // fixed list.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"ok.mr5", "script.txt"}));
}

// Several values sit just past a limit. 0x100000000 is one more than 32 bits hold; 17 bytes from
// 0xFFF0 end at 0x10000, where 16 would end at 0xFFFF; "09" starts like an octal number but 9 is
// no octal digit. "--s" fails because three long options begin with it, and the message lists
// them, so a new option starting with s changes the expected text.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineError,
    ::testing::Values(
        ErrorCase{"unknown_option", {"--frobnicate", "{snap}"}, "unknown option '--frobnicate'"},
        ErrorCase{"unknown_short_option", {"-x", "{snap}"}, "unknown option '-x'"},
        ErrorCase{"missing_frames_value", {"{snap}", "--frames"}, "--frames needs a value"},
        ErrorCase{"missing_peek_value", {"{snap}", "--peek"}, "--peek needs a value"},
        ErrorCase{"empty_value", {"--screenshot=", "{snap}"}, "--screenshot needs a value"},
        ErrorCase{"value_on_a_flag", {"--state=1", "{snap}"}, "--state takes no value"},
        ErrorCase{"ambiguous_prefix", {"--s", "{snap}"}, "ambiguous option '--s' (--screenshot, --state, --symbols)"},
        ErrorCase{"frames_trailing_garbage", {"-n", "12x", "{snap}"}, "bad frame count '12x'"},
        ErrorCase{"frames_negative", {"-n", "-1", "{snap}"}, "bad frame count '-1'"},
        ErrorCase{"frames_plus_sign", {"-n", "+5", "{snap}"}, "bad frame count '+5'"},
        ErrorCase{"frames_leading_blank", {"-n", " 5", "{snap}"}, "bad frame count ' 5'"},
        ErrorCase{"frames_overflow", {"--frames", "0x100000000", "{snap}"}, "bad frame count '0x100000000'"},
        ErrorCase{"frames_huge", {"--frames=99999999999999999999999", "{snap}"}, "bad frame count"},
        ErrorCase{"frames_hex_prefix_only", {"-n", "0x", "{snap}"}, "bad frame count '0x'"},
        ErrorCase{"frames_bad_octal", {"-n", "09", "{snap}"}, "bad frame count '09'"},
        ErrorCase{"peek_address_too_large", {"--peek", "0x10000", "{snap}"}, "bad address '0x10000'"},
        ErrorCase{"peek_address_garbage", {"--peek", "zz", "{snap}"}, "bad address 'zz'"},
        ErrorCase{"peek_zero_length", {"--peek", "0x2000:0", "{snap}"}, "bad length '0'"},
        ErrorCase{"peek_missing_length", {"--peek", "0x2000:", "{snap}"}, "bad length ''"},
        ErrorCase{"peek_past_the_end", {"--peek", "0xFFF0:17", "{snap}"}, "runs past 0xFFFF"},
        ErrorCase{"no_snapshot", {"--state"}, "no snapshot given"},
        ErrorCase{"two_snapshots", {"{snap}", "{snap}"}, "more than one snapshot"},
        ErrorCase{"same_file_for_two_outputs", {"--screenshot", "{out}", "--wav", "{out}", "{snap}"},
                  "name the same file"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

// The test never creates {dir}/no, so outputs placed there cannot be opened, while {dir} itself
// stands in for a file that is really a directory. In second_output_unwritable the first output is
// a good path, and the directory check then proves that it was not left behind when the second one
// failed.
INSTANTIATE_TEST_SUITE_P(
    Files, CommandLineError,
    ::testing::Values(
        ErrorCase{"missing_snapshot", {"--state", "{dir}/none.mr5"}, "none.mr5: No such file or directory"},
        ErrorCase{"directory_as_snapshot", {"{dir}"}, "is not a regular file"},
        ErrorCase{"missing_input_script", {"--input", "{dir}/none.txt", "{snap}"}, "none.txt"},
        ErrorCase{"directory_as_input_script", {"--input", "{dir}", "{snap}"}, "is not a regular file"},
        ErrorCase{"screenshot_in_missing_directory", {"--screenshot", "{dir}/no/shot.png", "{snap}"},
                  "cannot write"},
        ErrorCase{"wav_onto_a_directory", {"--wav", "{dir}", "{snap}"}, "is a directory"},
        ErrorCase{"second_output_unwritable", {"--screenshot", "{out}", "--wav", "{dir}/no/x.wav", "{snap}"},
                  "cannot write"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

// Each malformed line comes after a good line and a comment, so it is line 3.
INSTANTIATE_TEST_SUITE_P(
    ScriptLines, CommandLineError,
    ::testing::Values(
        ErrorCase{"bad_frame", {"--input", "{script}", "{snap}"}, "script.txt:3: bad frame number 'x'",
                  "0 key 1 down\n# comment\nx key 1 down\n"},
        ErrorCase{"negative_frame", {"--input", "{script}", "{snap}"}, "script.txt:3: bad frame number '-1'",
                  "0 key 1 down\n# comment\n-1 key 1 down\n"},
        ErrorCase{"frame_only", {"--input", "{script}", "{snap}"}, "script.txt:3: missing event",
                  "0 key 1 down\n# comment\n7\n"},
        ErrorCase{"unknown_event", {"--input", "{script}", "{snap}"}, "script.txt:3: unknown event 'press'",
                  "0 key 1 down\n# comment\n5 press 1\n"},
        ErrorCase{"scan_code_too_large", {"--input", "{script}", "{snap}"}, "script.txt:3: bad scan code '0x200'",
                  "0 key 1 down\n# comment\n5 key 0x200 down\n"},
        ErrorCase{"bad_direction", {"--input", "{script}", "{snap}"}, "script.txt:3: expected down or up",
                  "0 key 1 down\n# comment\n5 key 0x1E sideways\n"},
        ErrorCase{"key_without_direction", {"--input", "{script}", "{snap}"}, "script.txt:3: expected FRAME key",
                  "0 key 1 down\n# comment\n5 key 0x1E\n"},
        ErrorCase{"mouse_one_coordinate", {"--input", "{script}", "{snap}"}, "script.txt:3: expected FRAME mouse",
                  "0 key 1 down\n# comment\n5 mouse 10\n"},
        ErrorCase{"mouse_too_far", {"--input", "{script}", "{snap}"}, "script.txt:3: bad x '65536'",
                  "0 key 1 down\n# comment\n5 mouse 65536 0\n"},
        ErrorCase{"button_extra_word", {"--input", "{script}", "{snap}"}, "script.txt:3: expected FRAME button",
                  "0 key 1 down\n# comment\n5 button down now\n"},
        ErrorCase{"joystick_three", {"--input", "{script}", "{snap}"}, "script.txt:3: bad joystick '3'",
                  "0 key 1 down\n# comment\n5 joy 3 0 0\n"},
        ErrorCase{"joystick_zero", {"--input", "{script}", "{snap}"}, "script.txt:3: bad joystick '0'",
                  "0 key 1 down\n# comment\n5 joybutton 0 down\n"},
        ErrorCase{"joystick_axis_garbage", {"--input", "{script}", "{snap}"}, "script.txt:3: bad y '1e3'",
                  "0 key 1 down\n# comment\n5 joy 1 0 1e3\n"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST(CommandLine, HelpPrintsUsageOnStdout)
{
    // No snapshot is given, which without --help is an error with status 2.
    RunResult run = run_mo5({"--help"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out.rfind("usage: mo5-run", 0), 0u) << run.out;
    // Only the options listed here are looked for; others, such as --symbols, could vanish from
    // the usage text unnoticed.
    for (const char* option : {"--frames", "--realtime", "--input", "--screenshot", "--wav", "--state", "--peek",
                               "--bench"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    EXPECT_EQ(run.err, "");
}

// A run that fails leaves an existing file of the same name as it was.
TEST(CommandLine, FailedRunKeepsAnExistingOutputFile)
{
    TempDir dir;
    std::string png = write_text(dir, "shot.png", "earlier picture");
    // "wiggle" is no known event, so the run fails on the script although the snapshot and the
    // screenshot path are both usable.
    std::string script = write_text(dir, "script.txt", "0 wiggle\n");
    RunResult run = run_mo5({"--screenshot", png, "--input", script,
                             write_snapshot(dir, program_image({0x20, 0xFE}))});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(read_text_file(png), "earlier picture");
}

TEST(CommandLine, LongOptionsTakeTheirValueAfterAnEqualsSign)
{
    TempDir dir;
    Mr5Image image = program_image({0x20, 0xFE});
    image.memory[0x4000] = 0x3C;
    // With zero frames no instruction runs, so the byte planted at 0x4000 is printed as loaded. An
    // address without a length shows a single byte.
    RunResult run = run_mo5({"--frames=0", "--peek=0x4000", write_snapshot(dir, image)});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "4000: 3C\n");
}

// getopt_long's forms: a value attached to a short option, grouped short options, a
// prefix of a long name, options after the snapshot, and "--" ending the options.
TEST(CommandLine, ShortValuesAttachedLongNamesByPrefixAndOptionsInAnyOrder)
{
    TempDir dir;
    Mr5Image image = program_image({0x20, 0xFE});
    image.memory[0x4000] = 0x3C;
    std::string snapshot = write_snapshot(dir, image);
    // "--pe" and "--sta" each fit one long option only, unlike "--s"; a new option sharing either
    // prefix would break this run.
    RunResult run = run_mo5({snapshot, "-n0", "--pe=0x4000", "--sta"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // The register line comes first although --peek was given before --state: the output order
    // does not follow the command line.
    EXPECT_EQ(run.out, "A=00 B=00 CC=50 DP=00 X=0000 Y=0000 U=0000 S=9F00 PC=C000\n4000: 3C\n");
    // In the group "-hn" the n still takes the next argument as its value, and help is printed
    // with status 0 despite the lack of a snapshot.
    run = run_mo5({"-hn", "0"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out.rfind("usage: mo5-run", 0), 0u);
    run = run_mo5({"-n", "0", "--peek", "0x4000", "--", snapshot});
    EXPECT_EQ(run.out, "4000: 3C\n");
}

TEST(CommandLine, BenchPrintsOneLineOfFigures)
{
    TempDir dir;
    RunResult run = run_mo5({"--bench", "-n", "10", write_snapshot(dir, program_image({0x20, 0xFE}))});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // 442 passes of 13 instructions per frame.
    EXPECT_EQ(run.out.rfind("instructions=57460 seconds=", 0), 0u) << run.out;
    // The rates depend on the speed of the host, so only their labels are checked; the instruction
    // count above is exact: 10 frames of 5746.
    EXPECT_NE(run.out.find(" instructions_per_second="), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" frames_per_second="), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);
}

}  // namespace
