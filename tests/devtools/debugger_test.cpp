// mo5-run --debug driven by a script on standard input, as a test or a person at the
// prompt drives it: each stop prints why, the registers and the instruction at PC.
#include <gtest/gtest.h>

#include <algorithm>

#include "png_reader.h"
#include "tool_runs.h"

namespace {

// Fills rows of 8 bytes of the pixel plane from the middle of the screen, a JSR per row;
// the colour plane makes the first two bytes white on black.
const char* const debugged_program =
    "        INCLUDE \"mo5.inc\"\n"
    "counter EQU     $2000\n"
    "        ORG     $C000\n"
    "start   LDS     #$9F00\n"
    "        LDA     #CR_DATA\n"
    "        STA     CRA\n"
    "        LDA     #PA_PIXELS\n"
    "        STA     PORTA\n"
    "        LDX     #VIDEO+40*100\n"
    "main_loop\n"
    "        JSR     fill_row\n"
    "        INC     counter\n"
    "        BRA     main_loop\n"
    "fill_row\n"
    "        LDB     #8\n"
    "fill_next\n"
    "        LDA     #$FF\n"
    "        STA     ,X+\n"
    "        DECB\n"
    "        BNE     fill_next\n"
    "        RTS\n"
    "irq     RTI\n"
    "        SECTION COLOUR\n"
    "        ORG     40*100\n"
    "        FILL    $70,2\n"
    "        SECTION MAIN\n"
    "        ORG     VEC_IRQ\n"
    "        FDB     irq\n"
    "        ORG     VEC_RESET\n"
    "        FDB     start\n"
    "        END     start\n";

struct Session {
    TempDir dir;
    RunResult run;
};

void debug(Session& session, const std::string& commands, std::vector<std::string> args = {})
{
    std::string snapshot = assemble_program(session.dir, "debugged", debugged_program);
    std::string script = write_text(session.dir, "commands.txt", commands);
    args.insert(args.begin(), {"--debug", "--symbols", session.dir.file("debugged.sym")});
    args.push_back(snapshot);
    session.run = run_executable(MO5_RUN_PATH, args, script);
}

TEST(Debugger, BreakStepNextWatchPokeAndFrameEachStopWithTheRegisters)
{
    Session session;
    debug(session,
          "break main_loop\n"
          "continue\n"
          "next\n"
          "step\n"
          "delete 1\n"
          "watch $0FB0-$0FBF\n"
          "continue\n"
          "mem counter 2\n"
          "poke counter 0x10\n"
          "delete 2\n"
          "set X=$1000\n"
          "frame\n"
          "quit\n");
    ASSERT_EQ(session.run.exit_code, 0) << session.run.err;
    EXPECT_EQ(session.run.err, "");
    EXPECT_EQ(session.run.out,
              "loaded [frame 0, 0 instructions run]\n"
              "A=00 B=00 CC=50 DP=00 X=0000 Y=0000 U=0000 S=0000 PC=C000\n"
              "start:\n"
              "C000  10 CE 9F 00    LDS     #$9F00\n"
              "(mo5) break main_loop\n"
              "breakpoint 1 at $C011 (main_loop)\n"
              "(mo5) continue\n"
              // six instructions of set-up: the pixel plane, X on row 100
              "breakpoint 1 at $C011 (main_loop) [frame 0, 6 instructions run]\n"
              "A=01 B=00 CC=50 DP=00 X=0FA0 Y=0000 U=0000 S=9F00 PC=C011\n"
              "main_loop:\n"
              "C011  BD C0 19       JSR     fill_row\n"
              "(mo5) next\n"
              // the JSR, LDB, 8 times 4 of the loop and the RTS: 35 more, 8 bytes filled
              "returned from the call [frame 0, 41 instructions run]\n"
              "A=FF B=00 CC=54 DP=00 X=0FA8 Y=0000 U=0000 S=9F00 PC=C014\n"
              "C014  7C 20 00       INC     counter\n"
              "(mo5) step\n"
              "stepped [frame 0, 42 instructions run]\n"
              "A=FF B=00 CC=50 DP=00 X=0FA8 Y=0000 U=0000 S=9F00 PC=C017\n"
              "C017  20 F8          BRA     main_loop\n"
              "(mo5) delete 1\n"
              "breakpoint 1 deleted\n"
              "(mo5) watch $0FB0-$0FBF\n"
              "watchpoint 2 ($0FB0-$0FBF) set\n"
              "(mo5) continue\n"
              // the second row fills $0FA8-$0FAF, the third row's first store is $0FB0
              "watchpoint 2 ($0FB0-$0FBF): STA ,X+ at $C01D stored into $0FB0 [frame 0, 84 instructions run]\n"
              "A=FF B=08 CC=58 DP=00 X=0FB1 Y=0000 U=0000 S=9EFE PC=C01F\n"
              "C01F  5A             DECB\n"
              "(mo5) mem counter 2\n"
              "2000: 02 00\n"
              "(mo5) poke counter 0x10\n"
              "2000: 10\n"
              "(mo5) delete 2\n"
              "watchpoint 2 deleted\n"
              "(mo5) set X=$1000\n"
              "A=FF B=08 CC=58 DP=00 X=1000 Y=0000 U=0000 S=9EFE PC=C01F\n"
              "(mo5) frame\n"
              // 5746 instructions in all: 5662 more, 1224 bytes from $1000 on; I is set
              "end of frame 0 [frame 1, 0 instructions run]\n"
              "A=FF B=07 CC=50 DP=00 X=14C8 Y=0000 U=0000 S=9EFE PC=C020\n"
              "C020  26 F9          BNE     fill_next\n"
              "(mo5) quit\n");
}

// A watch on the video memory stops at the store, and the picture shows it.
TEST(Debugger, WatchOnVideoMemoryAndScreenshot)
{
    Session session;
    std::string png = session.dir.file("now.png");
    debug(session, "watch $0FA0\ncontinue\nscreenshot " + png + "\nq\n");
    ASSERT_EQ(session.run.exit_code, 0) << session.run.err;
    EXPECT_NE(session.run.out.find("watchpoint 1 ($0FA0): STA ,X+ at $C01D stored into $0FA0 [frame 0, "
                                   "10 instructions run]\n"
                                   "A=FF B=08 CC=58 DP=00 X=0FA1 Y=0000 U=0000 S=9EFE PC=C01F\n"),
              std::string::npos)
        << session.run.out;
    RgbImage image;
    ASSERT_TRUE(read_rgb_png(png, image));
    // Row 100: the eight pixels of $0FA0 white, those of $0FA1 not stored yet.
    const uint32_t white = 0xFFFFFF, black = 0x000000;
    for (int x = 8; x < 16; ++x)
        EXPECT_EQ(image.pixel(x, 108), white) << x;
    for (int x = 16; x < 24; ++x)
        EXPECT_EQ(image.pixel(x, 108), black) << x;
}

// -n ends the run: continue stops at the end of the last frame instead of running on.
TEST(Debugger, FramesOfMinusNEndTheRun)
{
    Session session;
    debug(session, "continue\ncontinue\n", {"-n", "2", "--state"});
    ASSERT_EQ(session.run.exit_code, 0) << session.run.err;
    std::vector<std::string> lines = squeezed_lines(session.run.out);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "end of the run (2 frames, -n) [frame 2, 0 instructions run]"),
              2)
        << session.run.out;
    // --state at the end, as after a run without the debugger: two frames of filling
    EXPECT_EQ(lines.back().substr(0, 5), "A=FF ") << session.run.out;
}

TEST(Debugger, BadCommandsSayWhatIsWrongAndTheSessionGoesOn)
{
    Session session;
    debug(session,
          "jump\n"
          "break\n"
          "break nowhere\n"
          "break 0x10000\n"
          "watch $20-$10\n"
          "delete 7\n"
          "set Q=1\n"
          "set A=0x100\n"
          "mem\n"
          "regs\n");
    ASSERT_EQ(session.run.exit_code, 0) << session.run.err;
    std::vector<std::string> lines = squeezed_lines(session.run.out);
    const std::vector<std::string> expected = {
        "(mo5) jump", "error: unknown command 'jump' (help lists them)",
        "(mo5) break", "error: break needs an address",
        "(mo5) break nowhere", "error: no symbol 'nowhere'",
        "(mo5) break 0x10000", "error: bad number '0x10000' (0..65535)",
        "(mo5) watch $20-$10", "error: the range ends before it starts",
        "(mo5) delete 7", "error: no breakpoint or watchpoint 7",
        "(mo5) set Q=1", "error: no register 'Q' (A B D DP CC X Y U S PC)",
        "(mo5) set A=0x100", "error: bad number '0x100' (0..255)",
        "(mo5) mem", "error: mem needs an address",
        "(mo5) regs", "A=00 B=00 CC=50 DP=00 X=0000 Y=0000 U=0000 S=0000 PC=C000",
    };
    ASSERT_EQ(lines.size(), 4 + expected.size()) << session.run.out;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[4 + i], expected[i]);
}

// The hints of --warn come always, on the debugger's own output.
TEST(Debugger, GivesTheWarningsOfWarn)
{
    TempDir dir;
    std::string snapshot = assemble_program(dir, "early",
                                            "        ORG     $C000\n"
                                            "start   LDA     #$01\n"
                                            "        STA     $A7C1\n"
                                            "done    BRA     done\n"
                                            "        END     start\n");
    RunResult run = run_executable(MO5_RUN_PATH, {"--debug", snapshot}, write_text(dir, "c.txt", "step 2\n"));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("(mo5) step 2\n"
                           "warning: frame 0, instruction 2: STA $A7C1 at $C002 stores into $A7C1, the "
                           "data-direction register, not port B of the system PIA: bit 2 of $A7C3 is 0 (store $04 "
                           "there first)\n"
                           "stepped [frame 0, 2 instructions run]\n"),
              std::string::npos)
        << run.out;
}

}  // namespace
