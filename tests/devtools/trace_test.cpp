// mo5-run --trace: a line per instruction with the registers after it, the trap
// services and the IRQ entries as lines of their own, on a short program whose every
// step is known.
#include <gtest/gtest.h>

#include "tool_runs.h"

namespace {

// At $C000: the light-pen button's trap through JSR, then IRQ allowed and a loop.
const char* const traced_program =
    "        INCLUDE \"mo5.inc\"\n"
    "        ORG     $C000\n"
    "start   LDS     #$9F00\n"
    "        LDX     #$2000\n"
    "        LDA     #$03\n"
    "        STA     ,X+\n"
    "        JSR     PENBUTTON\n"
    "        ANDCC   #$EE\n"
    "loop    BRA     loop\n"
    "irq     RTI\n"
    "        ORG     VEC_IRQ\n"
    "        FDB     irq\n"
    "        ORG     VEC_RESET\n"
    "        FDB     start\n"
    "        END     start\n";

struct Traced {
    RunResult run;
    std::vector<std::string> lines;
};

Traced trace_program(const std::vector<std::string>& extra)
{
    TempDir dir;
    Traced traced;
    std::string snapshot = assemble_program(dir, "traced", traced_program);
    std::vector<std::string> args = {"-n", "2", "--trace", dir.file("trace.txt"), "--input",
                                     write_text(dir, "input.txt", "0 button down\n")};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(snapshot);
    for (std::string& arg : args) {
        if (arg == "SYMBOLS")
            arg = dir.file("traced.sym");
    }
    traced.run = run_mo5(args);
    traced.lines = squeezed_lines(read_text_file(dir.file("trace.txt")));
    return traced;
}

TEST(Trace, ALinePerInstructionWithTheRegistersAfterIt)
{
    Traced traced = trace_program({"--symbols", "SYMBOLS"});
    ASSERT_EQ(traced.run.exit_code, 0) << traced.run.err;
    // A header, 5746 instructions of frame 0, its IRQ, 5746 of frame 1, its IRQ.
    ASSERT_EQ(traced.lines.size(), 1u + 5746 + 1 + 5746 + 1);
    EXPECT_EQ(traced.lines[0], "# frame instr PC bytes instruction registers after");
    const std::vector<std::string> first = {
        "0 1 C000 10 CE 9F 00 LDS #$9F00 A=00 B=00 CC=58 DP=00 X=0000 Y=0000 U=0000 S=9F00 PC=C004",
        "0 2 C004 8E 20 00 LDX #$2000 A=00 B=00 CC=50 DP=00 X=2000 Y=0000 U=0000 S=9F00 PC=C007",
        "0 3 C007 86 03 LDA #$03 A=03 B=00 CC=50 DP=00 X=2000 Y=0000 U=0000 S=9F00 PC=C009",
        "0 4 C009 A7 80 STA ,X+ A=03 B=00 CC=50 DP=00 X=2001 Y=0000 U=0000 S=9F00 PC=C00B",
        "0 5 C00B BD F5 31 JSR PENBUTTON A=03 B=00 CC=50 DP=00 X=2001 Y=0000 U=0000 S=9EFE PC=F531",
        // the trap answers with the button held: C set; the RTS behind it returns
        "0 6 F531 51 trap $51: light-pen button, C=1 A=03 B=00 CC=51 DP=00 X=2001 Y=0000 U=0000 S=9EFE PC=F532",
        "0 7 F532 39 RTS A=03 B=00 CC=51 DP=00 X=2001 Y=0000 U=0000 S=9F00 PC=C00E",
        "0 8 C00E 1C EE ANDCC #$EE A=03 B=00 CC=40 DP=00 X=2001 Y=0000 U=0000 S=9F00 PC=C010",
        "0 9 C010 20 FE BRA loop A=03 B=00 CC=40 DP=00 X=2001 Y=0000 U=0000 S=9F00 PC=C010",
    };
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(traced.lines[1 + i], first[i]);
    // The frame's last instruction, the IRQ at its end (E and I set, the whole state
    // stacked), and the handler's RTI as the next frame's first.
    EXPECT_EQ(traced.lines[5746],
              "0 5746 C010 20 FE BRA loop A=03 B=00 CC=40 DP=00 X=2001 Y=0000 U=0000 S=9F00 PC=C010");
    EXPECT_EQ(traced.lines[5747],
              "0 5746 ---- IRQ entered: handler $C012 A=03 B=00 CC=D0 DP=00 X=2001 Y=0000 U=0000 S=9EF4 PC=C012");
    EXPECT_EQ(traced.lines[5748], "1 1 C012 3B RTI A=03 B=00 CC=C0 DP=00 X=2001 Y=0000 U=0000 S=9F00 PC=C010");
}

TEST(Trace, StartsWhenPcFirstReachesTheAddress)
{
    for (const char* from : {"0xC010", "$C010", "loop"}) {
        Traced traced = trace_program({"--symbols", "SYMBOLS", "--trace-from", from});
        ASSERT_EQ(traced.run.exit_code, 0) << traced.run.err;
        ASSERT_GE(traced.lines.size(), 2u) << from;
        EXPECT_EQ(traced.lines[1], "0 9 C010 20 FE BRA loop A=03 B=00 CC=40 DP=00 X=2001 Y=0000 U=0000 S=9F00 PC=C010")
            << from;
        EXPECT_EQ(traced.lines.size(), 1u + (5746 - 8) + 1 + 5746 + 1) << from;
    }
}

TEST(Trace, WithoutSymbolsShowsAddresses)
{
    Traced traced = trace_program({});
    ASSERT_EQ(traced.run.exit_code, 0) << traced.run.err;
    EXPECT_EQ(traced.lines[5], "0 5 C00B BD F5 31 JSR $F531 A=03 B=00 CC=50 DP=00 X=2001 Y=0000 U=0000 S=9EFE PC=F531");
}

// The trace runs the frames one instruction at a time; the machine ends as without it.
TEST(Trace, LeavesTheMachineAsARunWithoutIt)
{
    TempDir dir;
    std::vector<std::string> common = {"-n", "30", "--state", "--peek", "0x2000:256", "--input",
                                       write_text(dir, "input.txt", "5 key 0x1E down\n9 key 0x1E up\n"),
                                       DEMO_SNAPSHOT_PATH};
    RunResult plain = run_mo5(common);
    std::vector<std::string> traced = {"--trace", dir.file("t.txt"), "--warn"};
    traced.insert(traced.end(), common.begin(), common.end());
    RunResult stepped = run_mo5(traced);
    ASSERT_EQ(plain.exit_code, 0) << plain.err;
    ASSERT_EQ(stepped.exit_code, 0) << stepped.err;
    EXPECT_EQ(stepped.out, plain.out);
    // The demo's monitor sets up the three direction registers at reset, which is what
    // the hint is about; nothing else in the demo gives one.
    std::vector<std::string> hints;
    for (size_t start = 0; start < stepped.err.size();) {
        size_t end = stepped.err.find('\n', start);
        hints.push_back(stepped.err.substr(start, end - start));
        start = end == std::string::npos ? stepped.err.size() : end + 1;
    }
    ASSERT_EQ(hints.size(), 3u) << stepped.err;
    for (const std::string& hint : hints)
        EXPECT_NE(hint.find("stores into $A7C"), std::string::npos) << hint;
    for (const std::string& hint : hints)
        EXPECT_NE(hint.find(", the data-direction register, not port"), std::string::npos) << hint;
}

TEST(Trace, BadOptionsAreRefused)
{
    TempDir dir;
    std::string snapshot = assemble_program(dir, "traced", traced_program);
    RunResult run = run_mo5({"--trace-from", "0xC000", snapshot});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.err, "mo5-run: --trace-from needs --trace\n");
    run = run_mo5({"--trace", dir.file("t"), "--trace-from", "nowhere", snapshot});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.err, "mo5-run: bad address for --trace-from: 'nowhere' is no number (no symbols: --symbols)\n");
    run = run_mo5({"--trace", dir.file("t"), "--trace-from", "nowhere", "--symbols", dir.file("traced.sym"),
                   snapshot});
    EXPECT_EQ(run.err, "mo5-run: bad address for --trace-from: no symbol 'nowhere'\n");
    run = run_mo5({"--trace", dir.file("same"), "--wav", dir.file("same"), snapshot});
    EXPECT_EQ(run.err, "mo5-run: --trace and --wav name the same file\n");
    run = run_mo5({"--symbols", dir.file("traced.s.missing"), snapshot});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.err.find("cannot read symbol file"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("t")));
}

}  // namespace
