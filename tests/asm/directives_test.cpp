// Expressions, directives, symbols, sections and forward references, assembled
// in-process.
#include <gtest/gtest.h>

#include "asm_fixture.h"

namespace {

struct ExpressionCase {
    const char* expression;
    const char* word;  // as FDB assembles it at 0x3000
};

TEST(Expressions, OperatorsPrecedenceAndNumberForms)
{
    // The results pin the precedence: 1|2^3&4 is 1|(2^(3&4)) = 3, where plain left to right would
    // give 0, and 1+2<<1 shifts the sum. Division truncates toward zero, so -17/5 is -3. Where an
    // operand is expected, * is the current address and % opens a binary number; between operands
    // they multiply and take the remainder.
    const ExpressionCase cases[] = {
        {"1+2*3", "00 07"},     {"(1+2)*3", "00 09"},  {"$10|%11", "00 13"},  {"0x10^3", "00 13"},
        {"7&~2", "00 05"},      {"1<<4", "00 10"},     {"$80>>3", "00 10"},   {"-1", "FF FF"},
        {"17%5", "00 02"},      {"17/5", "00 03"},     {"-17/5", "FF FD"},    {"'A", "00 41"},
        {"'A'+1", "00 42"},     {"*", "30 00"},        {"*+2", "30 02"},      {"*-*", "00 00"},
        {"$FF&-$10", "00 F0"},  {"1|2^3&4", "00 03"},  {"1+2<<1", "00 06"},   {"-2*-3", "00 06"},
        {"~0", "FF FF"},        {"2*(3+(4-1))", "00 0C"}, {"%1111000011110000", "F0 F0"}, {"0XfF", "00 FF"},
        {"65535", "FF FF"},     {"-32768", "80 00"},   {"','", "00 2C"},      {"' '", "00 20"},
    };
    // A source that fails to assemble comes back as its error messages, which then show in the
    // mismatch; EXPECT lets the remaining cases run.
    for (const ExpressionCase& c : cases)
        EXPECT_EQ(assemble_line(std::string("FDB ") + c.expression), c.word) << c.expression;
}

// The deepest nesting the parser takes: 256 parentheses, or 256 unary operators.
TEST(Expressions, NestingUpTo256Levels)
{
    EXPECT_EQ(assemble_line("FDB " + std::string(256, '(') + "5" + std::string(256, ')')), "00 05");
    // An even number of minus signs cancels out; one sign lost or added would give FF FB.
    EXPECT_EQ(assemble_line("FDB " + std::string(256, '-') + "5"), "00 05");
}

TEST(Directives, DataAndSpace)
{
    // The addresses behind the checks: FCB at 0x3000, FDB at 0x3004, the strings at 0x3008 and
    // 0x300F, gap at 0x3012, FILL at 0x3015 and after at 0x3019, so after-gap is 7. The second
    // string shows that FCC takes another delimiter and that a semicolon inside it starts no
    // comment.
    AsmRun run = assemble_text("        ORG $3000\n"
                               "        FCB 1,$FF,-1,'a\n"
                               "        FDB $1234,-2\n"
                               "        FCC \"Hi, you\"\n"
                               "        FCC /a;b/\n"
                               "gap     RMB 3\n"
                               "        FILL $E5,4\n"
                               "after   FCB after-gap\n");
    ASSERT_TRUE(run.ok) << run.errors;
    // The reserved bytes are absent here too: E5 follows 62 directly, although the addresses
    // between them are skipped.
    EXPECT_EQ(hex_bytes(run.assembly.bytes), "01 FF FF 61 12 34 FF FE 48 69 2C 20 79 6F 75 61 3B 62 E5 E5 E5 E5 07");
    // RMB leaves its three bytes out of the image
    EXPECT_EQ(run.image.memory[0x3012], 0x00);
    // -1 marks an address that no source line filled, which tells a gap from an assembled zero.
    EXPECT_EQ(run.image.memory_lines[0x3012], -1);
    EXPECT_EQ(run.image.memory[0x3015], 0xE5);
    EXPECT_EQ(run.image.lowest, 0x3000);
    // The highest address is inclusive: it is that of the last byte, not the one after it.
    EXPECT_EQ(run.image.highest, 0x3019);
}

TEST(Directives, SymbolsLabelsAndSet)
{
    // SET may redefine a symbol from its own earlier value, so count is 2 when Here uses it. The
    // ORG expression puts Here at 0x2004, here at 0x2005 and there at 0x2006; alone, with no
    // instruction on its line, takes 0x2007, the address of the FDB that follows.
    AsmRun run = assemble_text("size    EQU 4\n"
                               "count   SET 1\n"
                               "count   SET count+1\n"
                               "        ORG $2000+size\n"
                               "Here:   FCB count\n"
                               "here    FCB size*2\n"        // symbols are case-sensitive
                               "  there: FCB Here&$FF\n"     // a label with ':' may be indented
                               "alone\n"
                               "        FDB alone,there\n");
    ASSERT_TRUE(run.ok) << run.errors;
    EXPECT_EQ(hex_bytes(run.assembly.bytes), "02 08 04 20 07 20 06");
}

TEST(Directives, CommentsAndBlankLines)
{
    // A space ends the operands unless a comma stands next to it: "1, 2" and "3 ,4 , 5" are read
    // whole, while the words after them are comment text and add no bytes.
    AsmRun run = assemble_text("* a comment line\n"
                               "; another\n"
                               "\n"
                               "   \t\n"
                               "        ORG $3000 ; where the code goes\n"
                               "        LDA #1    load one\n"
                               "        FCB 1, 2  three bytes? no: two\n"
                               "        FCB 3 ,4 , 5 and a comment\n");
    ASSERT_TRUE(run.ok) << run.errors;
    EXPECT_EQ(hex_bytes(run.assembly.bytes), "86 01 01 02 03 04 05");
}

TEST(Directives, EndStopsTheSourceAndGivesTheStart)
{
    // The last line holds no valid instruction, so reading past END would make the run fail. END
    // itself emits nothing, and its operand may be an expression: start is 0x3000, which gives
    // 0x3001.
    AsmRun run = assemble_text("        ORG $3000\n"
                               "start   NOP\n"
                               "        END start+1\n"
                               "        this line is never read\n");
    ASSERT_TRUE(run.ok) << run.errors;
    EXPECT_EQ(hex_bytes(run.assembly.bytes), "12");
    // ASSERT ends the test here when there is no address, before the next line dereferences the
    // optional.
    ASSERT_TRUE(run.assembly.end_address.has_value());
    EXPECT_EQ(*run.assembly.end_address, 0x3001);
}

TEST(Directives, IncludeReadsFilesRelativeToTheIncludingFile)
{
    // The first file in the list is the one loaded; the others are reached only through INCLUDE,
    // with or without quotes. Symbols are shared across files, so more.s can use value from
    // defs.s, and the final 09 shows that assembly resumes in main.s after an include.
    AsmRun run = assemble_files({{"main.s", "        ORG $3000\n"
                                            "        INCLUDE \"defs.s\"\n"
                                            "        LDA #value\n"
                                            "        INCLUDE more.s\n"
                                            "        FCB 9\n"},
                                 {"defs.s", "value   EQU $42\n"},
                                 {"more.s", "        FCB value+1\n"}});
    ASSERT_TRUE(run.ok) << run.errors;
    EXPECT_EQ(hex_bytes(run.assembly.bytes), "86 42 43 09");
}

TEST(Directives, CommandLineDefinesComeBeforeTheFirstLine)
{
    // Neither name is defined in the text, so the run succeeds only if the defines reach the
    // symbol table. A negative one is kept as such: -2 becomes FF FE as a word.
    AsmRun run = assemble_text("        ORG $3000\n        LDA #LEVEL\n        FDB NEG\n",
                               {{"LEVEL", 3}, {"NEG", -2}});
    ASSERT_TRUE(run.ok) << run.errors;
    EXPECT_EQ(hex_bytes(run.assembly.bytes), "86 03 FF FE");
}

// Each section has its own location counter and its own bytes.
TEST(Directives, SectionsFillTheColourPlaneAndTheBanks)
{
    // Returning to a section resumes its counter where it stopped, and its name may be in either
    // case, as main and MAIN show. Labels are visible across sections: the last FDB stores bank,
    // 0xB000, at 0x3002.
    AsmRun run = assemble_text("        ORG $3000\n"
                               "        FCB 1\n"
                               "        SECTION COLOUR\n"
                               "        ORG $0010\n"
                               "        FCB $C1\n"
                               "        SECTION BANK5\n"
                               "bank    FCB $B5\n"             // a bank starts at 0xB000
                               "        SECTION main\n"
                               "        FCB 2\n"               // back at 0x3001
                               "        SECTION COLOUR\n"
                               "        FCB $C2\n"             // back at 0x0011
                               "        SECTION BANK7\n"
                               "        ORG $EFFF\n"
                               "        FCB $B7\n"
                               "        SECTION MAIN\n"
                               "        FDB bank\n");
    ASSERT_TRUE(run.ok) << run.errors;
    EXPECT_EQ(run.image.memory[0x3000], 1);
    EXPECT_EQ(run.image.memory[0x3001], 2);
    EXPECT_EQ(run.image.memory[0x3002], 0xB0);
    EXPECT_EQ(run.image.memory[0x3003], 0x00);
    // Main memory at the same address stays zero, so the colour byte went to its own plane alone.
    EXPECT_EQ(run.image.memory[0x0010], 0);
    EXPECT_EQ(run.image.colour_plane[0x0010], 0xC1);
    EXPECT_EQ(run.image.colour_plane[0x0011], 0xC2);
    // The banks lie end to end, 16384 bytes each, with BANK5 at index 1 and BANK7 at index 3. An
    // offset counts from 0xB000, so 0xEFFF is 0x3FFF, the last byte of its bank.
    EXPECT_EQ(run.image.banks[1 * 16384 + 0], 0xB5);
    EXPECT_EQ(run.image.banks[3 * 16384 + 0x3FFF], 0xB7);
    EXPECT_EQ(run.image.memory[0xB000], 0);
}

// Lengths only grow, and a growth that moves later labels is followed to the end: the
// forty loads become extended once 'value' is known, which pushes 'end' out of the
// reach of the 8-bit offset that the first pass gave LEAX.
TEST(ForwardReferences, GrowthMovesLaterLabelsAndReachesAFixedPoint)
{
    std::string source = "        ORG $3000\n"
                         "        LEAX end,PCR\n";
    // With two-byte loads, end would be 80 + 10 = 90 bytes past LEAX, within the 127 of an 8-bit
    // offset; with three-byte loads it is 120 + 10 = 130 (0x82), so LEAX needs the 16-bit form and
    // grows by a byte itself.
    for (int i = 0; i < 40; ++i)
        source += "        LDA value\n";
    source += "        FILL 0,10\n"
              "end     NOP\n"
              "value   EQU $1234\n";
    AsmRun run = assemble_text(source);
    ASSERT_TRUE(run.ok) << run.errors;
    // LEAX: 4 bytes; 40 x 3 bytes; 10 bytes of FILL: end = 0x3086, offset from 0x3004.
    std::vector<uint8_t>& bytes = run.assembly.bytes;
    // Seven bytes cover LEAX and the first load, one instruction of each kind that had to grow.
    EXPECT_EQ(hex_bytes({bytes.begin(), bytes.begin() + 7}), "30 8D 00 82 B6 12 34");
    EXPECT_EQ(run.image.memory[0x3086], 0x12);
    EXPECT_EQ(run.image.highest, 0x3086);
    // A lower bound, not an exact count: the loads must grow before end moves, and LEAX can grow
    // only after that.
    EXPECT_GE(run.assembly.passes, 3);
}

TEST(ForwardReferences, KeepTheShortestFormThatHoldsTheValue)
{
    // Every symbol is defined after its use, yet no instruction may stay longer than its value
    // needs. 5 fits the 5-bit offset (-16 to 15), but the indirect form has none and takes 8 bits;
    // 300 is above 127 and takes 16. BRA to the very next instruction keeps its offset byte, 00.
    AsmRun run = assemble_text("        ORG $3000\n"
                               "        LDA page0\n"        // direct
                               "        LDA small,X\n"      // 5-bit
                               "        LDA [small,X]\n"    // 8-bit
                               "        LDA big,Y\n"        // 16-bit
                               "        BRA next\n"
                               "next    LDB #small\n"
                               "page0   EQU $12\n"
                               "small   EQU 5\n"
                               "big     EQU 300\n");
    ASSERT_TRUE(run.ok) << run.errors;
    EXPECT_EQ(hex_bytes(run.assembly.bytes), "96 12 A6 05 A6 98 05 A6 A9 01 2C 20 00 C6 05");
}

}  // namespace
