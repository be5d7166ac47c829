// Errors through the mo5-asm binary: "FILE:LINE: MESSAGE" on stderr, exit status 1 for
// the source, 2 for the command line, and no output file left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "run_mo5.h"
#include "test_machine.h"

namespace {

// Runs the assembler as a separate process on deliberately wrong input and checks its exit status,
// its messages and the files in a temporary directory. Source errors and command-line errors each
// have a case struct, a parameterised fixture and one test body, and the instantiations below feed
// that body with tables of cases. A source case fixes the whole first line of stderr, whereas a
// command-line case fixes only a fragment of a single line. In both, the directory must end up
// holding just what the test wrote.
RunResult run_asm(const std::vector<std::string>& args) { return run_executable(MO5_ASM_PATH, args); }

// Directory iteration has no defined order, so the names are sorted before anything is compared
// with them.
std::vector<std::string> files_in(const TempDir& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// One wrong source and the message it must give. The last members have defaults, so most cases
// stop after the message; a case with an included file but no options writes {} to fill the place
// of args.
struct SourceError {
    const char* name;
    // Lines count from 1, so a case places its error on a later line where it matters that the
    // number is right.
    std::string source;  // main.s
    std::string message;  // the whole first line of stderr, the directory left out
    // Options put in front of the source path, such as -D LEVEL=1.
    std::vector<std::string> args = {};
    std::string other_name = "", other_source = "";  // a file to include
};

// GoogleTest finds this function by argument lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const SourceError& c, std::ostream* os) { *os << c.name; }

class SourceErrors : public ::testing::TestWithParam<SourceError> {};

TEST_P(SourceErrors, NameFileAndLineAndLeaveNoOutput)
{
    const SourceError& c = GetParam();
    TempDir dir;
    write_text(dir, "main.s", c.source);
    // Collects what the test itself writes. The final directory listing must equal it, so a
    // snapshot, a binary or a listing left by the failed run shows up as an extra name.
    std::vector<std::string> made = {"main.s"};
    if (!c.other_name.empty()) {
        write_text(dir, c.other_name, c.other_source);
        made.push_back(c.other_name);
    }
    // files_in returns sorted names, so this list needs the same order whatever the second file is
    // called.
    std::sort(made.begin(), made.end());
    std::vector<std::string> args = c.args;
    args.push_back(dir.file("main.s"));
    // Asking for a listing as well means the check for leftover files covers both kinds of output,
    // not just the snapshot that is written by default.
    args.push_back("--list");
    args.push_back(dir.file("main.lst"));
    RunResult run = run_asm(args);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    // If stderr has no newline, find gives npos and substr keeps the whole text. Later lines are
    // not compared here; they appear only in the failure message.
    std::string first_line = run.err.substr(0, run.err.find('\n'));
    // Joining an empty path adds the trailing separator, so erasing the prefix turns the full path
    // into a bare "main.s".
    std::string prefix = (dir.path / "").string();  // with the system's separator
    // A message can name the directory more than once, as "defined twice (first at main.s:1)"
    // does, so the search repeats until no copy is left. Each pass shortens the line, which ends
    // the loop.
    for (size_t at; (at = first_line.find(prefix)) != std::string::npos;)
        first_line.erase(at, prefix.size());
    EXPECT_EQ(first_line, c.message) << run.err;
    EXPECT_EQ(files_in(dir), made);
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, SourceErrors,
    ::testing::Values(
        SourceError{"undefined_symbol", "        ORG $3000\n        LDA nowhere\n",
                    "main.s:2: undefined symbol 'nowhere'"},
        SourceError{"undefined_in_data", "        FCB 1,2\n        FDB 3,later+1\n",
                    "main.s:2: undefined symbol 'later'"},
        SourceError{"label_defined_twice", "twice   NOP\n        NOP\ntwice   NOP\n",
                    "main.s:3: symbol 'twice' defined twice (first at main.s:1)"},
        SourceError{"equ_over_a_label", "name    NOP\nname    EQU 5\n",
                    "main.s:2: symbol 'name' defined twice (first at main.s:1)"},
        SourceError{"set_over_an_equ", "name    EQU 1\nname    SET 5\n",
                    "main.s:2: symbol 'name' defined twice (first at main.s:1)"},
        SourceError{"defined_on_the_command_line", "\nLEVEL   EQU 2\n",
                    "main.s:2: symbol 'LEVEL' defined twice (first on the command line)", {"-D", "LEVEL=1"}},
        SourceError{"equ_without_label", "        EQU 5\n", "main.s:1: EQU needs a label"},
        SourceError{"bad_label", "1abc    NOP\n", "main.s:1: bad label '1abc'"}),
    [](const ::testing::TestParamInfo<SourceError>& info) { return info.param.name; });

// Immediates and data accept the signed and the unsigned range together, so a byte runs from -128
// to 255. An 8-bit offset is signed only, and an address or a direct page is unsigned only. In
// forced_8_bit_pcr the instruction takes three bytes at $3000, so the offset counts from $3003:
// $3100 - $3003 = 253, which is over 127. In past_the_end the first byte of the word fits at $FFFF
// and the second does not.
INSTANTIATE_TEST_SUITE_P(
    Ranges, SourceErrors,
    ::testing::Values(
        SourceError{"immediate_byte", "        LDA #256\n",
                    "main.s:1: value 256 out of range for an 8-bit immediate (-128..255)"},
        SourceError{"immediate_negative_byte", "        ORCC #-129\n",
                    "main.s:1: value -129 out of range for an 8-bit immediate (-128..255)"},
        SourceError{"immediate_word", "        LDX #$10000\n",
                    "main.s:1: value 65536 out of range for a 16-bit immediate (-32768..65535)"},
        SourceError{"forced_direct_off_page", "        LDA <$1234\n",
                    "main.s:1: address $1234 is not on the direct page $0000-$00FF (see SETDP)"},
        SourceError{"forced_8_bit_offset", "        LDA <200,X\n",
                    "main.s:1: value 200 out of range for an 8-bit offset (-128..127)"},
        SourceError{"forced_8_bit_pcr", "        ORG $3000\n        LDA <$3100,PCR\n",
                    "main.s:2: value 253 out of range for an 8-bit PC-relative offset (-128..127)"},
        SourceError{"offset_too_large", "        LDA $10000,X\n",
                    "main.s:1: value 65536 out of range for a 16-bit offset (-32768..65535)"},
        SourceError{"address_too_large", "        JMP $10000\n",
                    "main.s:1: value 65536 out of range for an address (0..65535)"},
        SourceError{"fcb_value", "        FCB 1,256\n", "main.s:1: value 256 out of range for a byte (-128..255)"},
        SourceError{"fdb_value", "        FDB -32769\n",
                    "main.s:1: value -32769 out of range for a word (-32768..65535)"},
        SourceError{"setdp_value", "        SETDP $100\n",
                    "main.s:1: value 256 out of range for a direct page (0..255)"},
        SourceError{"defined_value_out_of_range", "        FCB V\n",
                    "main.s:1: value 300 out of range for a byte (-128..255)", {"-D", "V=300"}},
        SourceError{"past_the_end", "        ORG $FFFF\n        FDB 1\n",
                    "main.s:2: the location counter runs past $FFFF"},
        SourceError{"division_by_zero", "        FCB 1/(2-2)\n", "main.s:1: division by zero in '1/(2-2)'"}),
    [](const ::testing::TestParamInfo<SourceError>& info) { return info.param.name; });

// Distances count from the address after the two-byte branch, and both reach cases miss by exactly
// one. Forward: the BRA ends at $3002, 128 filler bytes put far at $3082, and the distance is 128.
// Backward: 127 bytes put the BNE at $307F, it ends at $3081, and $3000 is -129 away. The
// suggested long form is the mnemonic with an L in front, so BNE yields LBNE.
INSTANTIATE_TEST_SUITE_P(
    Branches, SourceErrors,
    ::testing::Values(
        SourceError{"forward_out_of_reach", "        ORG $3000\n        BRA far\n        FILL 0,128\nfar     NOP\n",
                    "main.s:2: branch out of reach: $3082 is 128 bytes away (-128..127); use LBRA"},
        SourceError{"backward_out_of_reach", "        ORG $3000\nback    FILL 0,127\n        BNE back\n",
                    "main.s:3: branch out of reach: $3000 is -129 bytes away (-128..127); use LBNE"},
        SourceError{"branch_without_target", "        BEQ\n", "main.s:1: BEQ needs a target address"},
        SourceError{"branch_to_immediate", "        BEQ #3\n", "main.s:1: BEQ needs a target address"}),
    [](const ::testing::TestParamInfo<SourceError>& info) { return info.param.name; });

// Operands that fit no addressing mode, and instructions given a mode or register they cannot
// take. The 6809 has indirect forms only for the double steps ,R++ and ,--R, hence the separate
// message for single steps. A stack instruction cannot name its own pointer: PSHS may stack U but
// not S. The nesting limit counts unary operators as well as parentheses, and 257 minus signs go
// one past the 256 allowed.
INSTANTIATE_TEST_SUITE_P(
    Modes, SourceErrors,
    ::testing::Values(
        SourceError{"unknown_mnemonic", "        NOP\n        LDQ #1\n", "main.s:2: unknown mnemonic 'LDQ'"},
        SourceError{"three_parts", "        LDA 1,2,3\n", "main.s:1: unknown addressing mode '1,2,3'"},
        SourceError{"unknown_index_register", "        LDA ,Z\n", "main.s:1: unknown addressing mode ',Z'"},
        SourceError{"increment_and_decrement", "        LDA ,-X+\n", "main.s:1: unknown addressing mode ',-X+'"},
        SourceError{"offset_with_increment", "        LDA 1,X+\n", "main.s:1: unknown addressing mode '1,X+'"},
        SourceError{"indirect_single_increment", "        LDA [,X+]\n",
                    "main.s:1: no indirect form of ,R+ or ,-R: '[,X+]'"},
        SourceError{"indirect_single_decrement", "        LDA [,-Y]\n",
                    "main.s:1: no indirect form of ,R+ or ,-R: '[,-Y]'"},
        SourceError{"accumulator_offset_on_pc", "        LDA A,PCR\n", "main.s:1: unknown addressing mode 'A,PCR'"},
        SourceError{"unclosed_bracket", "        LDA [,X\n", "main.s:1: missing ] in '[,X'"},
        SourceError{"store_immediate", "        STA #1\n", "main.s:1: STA has no immediate mode"},
        SourceError{"lea_extended", "        LEAX $1234\n", "main.s:1: LEAX needs an indexed operand"},
        SourceError{"orcc_direct", "        ORCC $12\n", "main.s:1: ORCC takes only an immediate value (#)"},
        SourceError{"missing_operand", "        LDA\n", "main.s:1: LDA needs an operand"},
        SourceError{"mixed_register_sizes", "        TFR A,X\n",
                    "main.s:1: TFR between registers of different sizes (A and X)"},
        SourceError{"one_register", "        EXG A\n", "main.s:1: EXG needs two registers, as in EXG A,B"},
        SourceError{"unknown_pair_register", "        TFR A,Q\n", "main.s:1: unknown register 'Q' for TFR"},
        SourceError{"push_own_stack", "        PSHS A,S\n", "main.s:1: PSHS cannot stack S itself"},
        SourceError{"pull_own_stack", "        PULU U\n", "main.s:1: PULU cannot stack U itself"},
        SourceError{"empty_register_list", "        PSHS\n", "main.s:1: PSHS needs a register list"},
        SourceError{"bad_number", "        LDA #12x\n", "main.s:1: bad number '12x'"},
        SourceError{"bad_hex", "        LDA #$\n", "main.s:1: bad number '$'"},
        SourceError{"unbalanced_parenthesis", "        FCB (1+2\n", "main.s:1: missing ) in '(1+2'"},
        // The fuzzer's line: 2165 open parentheses overflowed the parser's stack.
        SourceError{"parentheses_nested_too_deep", "        BEQ " + std::string(2165, '(') + "\n",
                    "main.s:1: expression nested more than 256 deep"},
        SourceError{"unary_operators_nested_too_deep", "        LDB #" + std::string(257, '-') + "1\n",
                    "main.s:1: expression nested more than 256 deep"},
        SourceError{"unclosed_fcc", "        FCC /abc\n", "main.s:1: missing closing /"},
        SourceError{"fill_one_value", "        FILL 1\n", "main.s:1: FILL needs a value and a count, as in FILL $FF,16"},
        SourceError{"unknown_section", "        SECTION ROM\n",
                    "main.s:1: unknown section 'ROM' (MAIN, COLOUR, BANK4, BANK5, BANK6 or BANK7)"}),
    [](const ::testing::TestParamInfo<SourceError>& info) { return info.param.name; });

// Why a device is refused. Windows' C runtime finds no file at a device's name (under
// Wine, /dev/zero is the Unix device, which it would read without end).
#ifdef _WIN32
const char* const device_refused = "No such file or directory";
#else
// Only endless_device_as_include builds its message from this constant. The directory case spells
// the same words out because it expects them on every platform.
const char* const device_refused = "not a regular file";
#endif

INSTANTIATE_TEST_SUITE_P(
    Includes, SourceErrors,
    ::testing::Values(
        SourceError{"missing_include", "        NOP\n        INCLUDE \"none.s\"\n",
                    "main.s:2: cannot read include file none.s: No such file or directory"},
        SourceError{"endless_device_as_include", "        NOP\n        INCLUDE \"/dev/zero\"\n",
                    std::string("main.s:2: cannot read include file /dev/zero: ") + device_refused},
        SourceError{"directory_as_include", "        NOP\n        INCLUDE \"/\"\n",
                    "main.s:2: cannot read include file /: not a regular file"},
        SourceError{"includes_itself", "        NOP\n        INCLUDE main.s\n", "main.s:2: main.s includes itself"},
        SourceError{"include_cycle", "        INCLUDE \"other.s\"\n", "other.s:2: main.s includes itself", {},
                    "other.s", "        NOP\n        INCLUDE \"main.s\"\n"},
        SourceError{"error_inside_an_include", "        NOP\n        INCLUDE other.s\n",
                    "other.s:3: unknown mnemonic 'BAD'", {}, "other.s", "* defs\n        NOP\n        BAD\n"}),
    [](const ::testing::TestParamInfo<SourceError>& info) { return info.param.name; });

// These errors depend on where bytes land, so the line reported is the one that assembles the
// byte, not the ORG or SECTION before it. In overlapping_bytes the word covers $3000 and $3001,
// and the later byte hits the second. Banks are counted from 4 upwards, so filling BANK5 alone
// makes two, yet $20 holds 1 in bits 5-7. $A0 holds 5 there, more than the four banks that can
// exist.
INSTANTIATE_TEST_SUITE_P(
    Layout, SourceErrors,
    ::testing::Values(
        SourceError{"overlapping_bytes", "        ORG $3000\n        FDB 1\n        ORG $3001\n        FCB 2\n",
                    "main.s:4: overwrites $3001 in section MAIN, assembled at main.s:2"},
        SourceError{"colour_plane_overflow", "        SECTION COLOUR\n        ORG $1FFF\n        FDB 1\n",
                    "main.s:3: bytes at $1FFF-$2000 outside section COLOUR ($0000-$1FFF)"},
        SourceError{"bank_below_its_window", "        SECTION BANK4\n        ORG $A000\n        FCB 1\n",
                    "main.s:3: bytes at $A000-$A000 outside section BANK4 ($B000-$EFFF)"},
        SourceError{"image_hole_of_the_snapshot", "        ORG $B000\n        FCB 1\n",
                    "main.s:2: a snapshot does not carry $B000-$BFFF of the 64 KB image: put cartridge code in "
                    "SECTION BANK4 to BANK7"},
        SourceError{"bank_register_too_few", "        SECTION BANK5\n        FCB 1\n        SECTION MAIN\n"
                                             "        ORG $A7CB\n        FCB $20\n",
                    "main.s:5: the byte at $A7CB announces 1 extra banks (bits 5-7), but the source fills 2 (at most "
                    "4)"},
        SourceError{"bank_register_too_many", "        ORG $A7CB\n        FCB $A0\n",
                    "main.s:2: the byte at $A7CB announces 5 extra banks (bits 5-7), but the source fills 0 (at most "
                    "4)"},
        SourceError{"bin_with_a_bank", "        NOP\n        SECTION BANK4\n        NOP\n",
                    "main.s:3: --bin writes the 64 KB image only; section BANK4 needs an MR5 output", {"--bin"}}),
    [](const ::testing::TestParamInfo<SourceError>& info) { return info.param.name; });

// Every problem of the source is reported, in line order.
TEST(SourceErrorList, ReportsEveryProblemInLineOrder)
{
    TempDir dir;
    std::string source = write_text(dir, "main.s", "        LDA #300\n        NOP\n        BRA nowhere\n");
    RunResult run = run_asm({source});
    EXPECT_EQ(run.exit_code, 1);
    // The whole of stderr is compared, full paths included, so a third message or a changed order
    // fails. One problem is a bad value and the other a missing symbol, which shows that neither
    // kind hides the other.
    EXPECT_EQ(run.err, source + ":1: value 300 out of range for an 8-bit immediate (-128..255)\n" + source +
                           ":3: undefined symbol 'nowhere'\n");
}

TEST(SourceErrorList, FailedRunKeepsAnExistingOutputFile)
{
    TempDir dir;
    // main.mr5 is the name the assembler picks by default for main.s, so a successful run would
    // replace this file.
    std::string output = write_text(dir, "main.mr5", "earlier snapshot");
    RunResult run = run_asm({write_text(dir, "main.s", "        LDA #300\n")});
    EXPECT_EQ(run.exit_code, 1);
    // The old content must survive, which rules out truncating or removing the output before the
    // source is known to assemble.
    EXPECT_EQ(read_text_file(output), "earlier snapshot");
    EXPECT_EQ(files_in(dir), (std::vector<std::string>{"main.mr5", "main.s"}));
}

// One wrong command line. Unlike a source case, the message is only a part of what stderr must
// contain, since the full text may hold paths or a longer explanation.
struct UsageError {
    const char* name;
    std::vector<std::string> args;  // {src}: a valid source; {dir}: the directory
    std::string message;
};

void PrintTo(const UsageError& c, std::ostream* os) { *os << c.name; }

class UsageErrors : public ::testing::TestWithParam<UsageError> {};

// Fills the placeholders, runs the assembler and expects one line on stderr, nothing on stdout and
// no new file.
TEST_P(UsageErrors, AreReportedWithStatusTwo)
{
    const UsageError& c = GetParam();
    TempDir dir;
    // A source that assembles without error, so the command line is the only thing left to
    // complain about.
    write_text(dir, "ok.s", "        NOP\n");
    std::vector<std::string> args;
    // Each argument is copied because the replacement below changes it, while the case itself is
    // const.
    for (std::string arg : c.args) {
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"{src}", dir.file("ok.s")},
                                       std::pair<std::string, std::string>{"{dir}", dir.path.string()}}) {
            // Replaces the placeholder wherever it stands in an argument, so "{dir}/x.mr5" works
            // too. The loop ends because the paths put in do not contain the placeholder
            // themselves.
            for (size_t at; (at = arg.find(from)) != std::string::npos;)
                arg.replace(at, from.size(), to);
        }
        args.push_back(arg);
    }
    RunResult run = run_asm(args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(run.err.rfind("mo5-asm: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // The first newline must also be the last character. An empty stderr would satisfy this too,
    // as npos equals 0 - 1 in size_t, but the prefix check has already failed then.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_EQ(files_in(dir), (std::vector<std::string>{"ok.s"}));
}

// Values come both as a separate argument and joined, as in --cc=0x5z and -DX=two. In s_negative
// the "-1" is taken as the value of --s and rejected as such, not read as another option.
// Eight-bit registers stop at 0xFF and sixteen-bit ones at 0xFFFF. A main source that cannot be
// opened counts as a command-line error with status 2, whereas an unreadable include is a source
// error with status 1.
INSTANTIATE_TEST_SUITE_P(
    Options, UsageErrors,
    ::testing::Values(
        UsageError{"no_source", {"--bin"}, "no source given"},
        UsageError{"two_sources", {"{src}", "{src}"}, "more than one source given"},
        UsageError{"unknown_option", {"--frobnicate", "{src}"}, "unknown option '--frobnicate'"},
        UsageError{"unknown_short_option", {"-q", "{src}"}, "unknown option '-q'"},
        UsageError{"flag_with_value", {"--bin=1", "{src}"}, "option --bin takes no value"},
        UsageError{"missing_value", {"{src}", "-o"}, "option -o needs a value"},
        UsageError{"empty_value", {"--list=", "{src}"}, "option --list needs a value"},
        UsageError{"pc_too_large", {"--pc", "0x10000", "{src}"}, "bad value '0x10000' for --pc (expected 0..0xFFFF)"},
        UsageError{"a_too_large", {"--a", "256", "{src}"}, "bad value '256' for --a (expected 0..0xFF)"},
        UsageError{"cc_garbage", {"--cc=0x5z", "{src}"}, "bad value '0x5z' for --cc"},
        UsageError{"s_negative", {"--s", "-1", "{src}"}, "bad value '-1' for --s"},
        UsageError{"define_bad_name", {"-D", "1X=2", "{src}"}, "bad symbol name '1X' for -D"},
        UsageError{"define_bad_value", {"-DX=two", "{src}"}, "bad value 'two' for -D X"},
        UsageError{"define_twice", {"-D", "X=1", "-D", "X=2", "{src}"}, "-D X given twice"},
        UsageError{"missing_source", {"{dir}/none.s"}, "none.s: No such file or directory"},
        UsageError{"directory_as_source", {"{dir}"}, "is not a regular file"},
        UsageError{"output_over_the_source", {"-o", "{src}", "{src}"}, "would replace the source"},
        UsageError{"listing_over_the_output", {"-o", "{dir}/x.mr5", "--list", "{dir}/x.mr5", "{src}"},
                   "--list names the output file"},
        UsageError{"output_in_a_missing_directory", {"-o", "{dir}/no/x.mr5", "{src}"}, "cannot write"},
        UsageError{"output_onto_a_directory", {"-o", "{dir}", "{src}"}, "is a directory"}),
    [](const ::testing::TestParamInfo<UsageError>& info) { return info.param.name; });

TEST(Usage, HelpDocumentsOptionsDirectivesAndSections)
{
    RunResult run = run_asm({"--help"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out.rfind("usage: mo5-asm [options] SOURCE.s\n", 0), 0u) << run.out;
    // The trailing space or comma pins an option down to its full name: a plain "--b" would
    // already be found inside "--bin".
    for (const char* word : {"-o,", "--bin", "--list", "-D", "--pc", "--s ", "--u ", "--x ", "--y ", "--a ", "--b ",
                             "--cc", "--dp", "ORG", "EQU", "SET", "FCB", "FDB", "FCC", "RMB", "FILL", "SETDP",
                             "INCLUDE", "END", "SECTION", "COLOUR", "BANK4", "0xA7CB"})
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
    EXPECT_EQ(run.err, "");
}

}  // namespace
