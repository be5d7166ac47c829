// mo5-run --warn: the mistakes a first program makes, each reported once, and the
// machine left as it would be without the hints.
#include <gtest/gtest.h>

#include "tool_runs.h"

namespace {

// Port A written while CRA selects its direction register (twice), the read-only
// timing register and an address without a register written, then the colour plane
// and the I/O page executed.
const char* const mistaken_program =
    "        INCLUDE \"mo5.inc\"\n"
    "        ORG     $C000\n"
    "start   LDA     #$01\n"
    "        STA     PORTA\n"
    "        STA     PORTA\n"
    "        STA     TIMING\n"
    "        STA     $A010\n"
    "        LDA     #CR_DATA\n"
    "        STA     CRA\n"
    "        CLR     PORTA\n"
    "        JMP     $0100\n"
    "back    JMP     $A7F0\n"
    "done    BRA     done\n"
    "        SECTION COLOUR\n"
    "        ORG     $0100\n"
    "        JMP     back\n"
    "        SECTION MAIN\n"
    "        ORG     $A7F0\n"
    "        JMP     done\n"
    "        ORG     VEC_RESET\n"
    "        FDB     start\n"
    "        END     start\n";

TEST(Warnings, EachMistakeOnceAsAHint)
{
    TempDir dir;
    std::string snapshot = assemble_program(dir, "mistaken", mistaken_program);
    RunResult run = run_mo5({"-n", "2", "--warn", "--state", snapshot});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err,
              "mo5-run: warning: frame 0, instruction 2: STA $A7C0 at $C002 stores into $A7C0, the data-direction "
              "register, not port A of the system PIA: bit 2 of $A7C2 is 0 (store $04 there first)\n"
              "mo5-run: warning: frame 0, instruction 4: STA $A7E7 at $C008 stores into $A7E7, the timing register, "
              "which is read-only: the store is ignored\n"
              "mo5-run: warning: frame 0, instruction 5: STA $A010 at $C00B stores into $A010, an I/O address "
              "without a register: the store is ignored\n"
              "mo5-run: warning: frame 0, instruction 10: executing the colour plane at $0100: bit 0 of port A is 0, "
              "so $0000-$1FFF shows the colour plane, not RAM\n"
              "mo5-run: warning: frame 0, instruction 12: executing the I/O page at $A7F0: $A000-$AFFF holds "
              "registers, not code\n");
    RunResult quiet = run_mo5({"-n", "2", "--state", snapshot});
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(run.out, quiet.out);
}

// A program that sets the control registers first is told nothing.
TEST(Warnings, NoneForAProgramThatSetsUpItsPorts)
{
    TempDir dir;
    std::string snapshot = assemble_program(dir, "right",
                                            "        INCLUDE \"mo5.inc\"\n"
                                            "        ORG     $C000\n"
                                            "start   LDA     #CR_DATA\n"
                                            "        STA     CRA\n"
                                            "        STA     CRB\n"
                                            "        STA     GAMECRA\n"
                                            "        LDA     #PA_PIXELS\n"
                                            "        STA     PORTA\n"
                                            "        STA     PORTB\n"
                                            "        STA     GAMEA\n"
                                            "        STA     GAMEB\n"
                                            "        STA     BANKREG\n"
                                            "        STA     REG_E3\n"
                                            "        LDX     #$0000\n"
                                            "        JSR     ,X\n"
                                            "        ORG     VEC_RESET\n"
                                            "        FDB     start\n"
                                            "        END     start\n");
    RunResult run = run_mo5({"-n", "1", "--warn", snapshot});
    EXPECT_EQ(run.exit_code, 0) << run.err;  // NEG <$00 in the pixel plane, over and over: RAM
    EXPECT_EQ(run.err, "");
}

}  // namespace
