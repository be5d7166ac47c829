// Every opcode of the 6809 in each of its addressing modes, against the encodings of
// the datasheet written out here by hand.
#include <gtest/gtest.h>

#include "asm_fixture.h"
#include "encoding_cases.h"

namespace {

// Compares what the assembler makes of one-line sources with expected encodings held in tables,
// each table entry giving rise to its own checks. A table row has one opcode string per addressing
// mode, and an empty string means the mode does not exist, so that row must draw the matching
// error message instead of bytes. The fixture returns bytes as spaced hex and errors as text
// through the same string, which lets both be checked alike.
TEST(Encoding, EveryMemoryOpcodeInEachOfItsModes)
{
    for (const OpcodeRow& row : memory_rows) {
        std::string m = row.mnemonic;
        if (*row.immediate) {
            EXPECT_EQ(assemble_line(m + " #$12" + (row.word ? "34" : "")),
                      std::string(row.immediate) + (row.word ? " 12 34" : " 12")) << m;
        } else {
            EXPECT_NE(assemble_line(m + " #$12").find("has no immediate mode"), std::string::npos) << m;
        }
        if (*row.direct) {
            EXPECT_EQ(assemble_line(m + " <$34"), std::string(row.direct) + " 34") << m;
        } else {
            // An instruction that still has an indexed form, such as LEAX, is told which mode it
            // lacks; one without it takes only an immediate, such as ORCC, and gets the other
            // wording.
            EXPECT_NE(assemble_line(m + " <$34").find(*row.indexed ? "has no direct mode" : "only an immediate"),
                      std::string::npos) << m;
        }
        if (*row.indexed) {
            EXPECT_EQ(assemble_line(m + " ,X"), std::string(row.indexed) + " 84") << m;
        } else {
            EXPECT_NE(assemble_line(m + " ,X").find("has no indexed mode"), std::string::npos) << m;
        }
        if (*row.extended) {
            EXPECT_EQ(assemble_line(m + " $1234"), std::string(row.extended) + " 12 34") << m;
        } else {
            EXPECT_NE(assemble_line(m + " $1234").find(*row.indexed ? "needs an indexed operand" : "only an immediate"),
                      std::string::npos) << m;
        }
    }
}

void expect_lines(const LineCase* begin, const LineCase* end)
{
    for (const LineCase* c = begin; c != end; ++c)
        EXPECT_EQ(assemble_line(c->line), c->bytes) << c->line;
}

TEST(Encoding, InherentInstructions) { expect_lines(std::begin(inherent_cases), std::end(inherent_cases)); }

TEST(Encoding, ShortAndLongBranches) { expect_lines(std::begin(branch_cases), std::end(branch_cases)); }

TEST(Encoding, IndexedPostbyteForms) { expect_lines(std::begin(indexed_cases), std::end(indexed_cases)); }

TEST(Encoding, DirectExtendedAndImmediateValues)
{
    expect_lines(std::begin(direct_extended_cases), std::end(direct_extended_cases));
}

TEST(Encoding, RegisterLists) { expect_lines(std::begin(register_list_cases), std::end(register_list_cases)); }

// EXG and TFR take the datasheet's 4-bit register codes, first register high.
TEST(Encoding, EveryRegisterPairOfExgAndTfr)
{
    const std::pair<const char*, int> words[] = {{"D", 0}, {"X", 1}, {"Y", 2}, {"U", 3}, {"S", 4}, {"PC", 5}};
    const std::pair<const char*, int> bytes[] = {{"A", 8}, {"B", 9}, {"CC", 10}, {"DP", 11}};
    // Taking the array by reference keeps its length for the range loops, so one lambda serves
    // both tables. The tables stay apart because a pair of mixed sizes is an error.
    auto check_pairs = [](const auto& registers) {
        for (const auto& [from, from_code] : registers) {
            for (const auto& [to, to_code] : registers) {
                char postbyte[4];
                // Two hex digits and the terminator need three chars: A to DP gives 8 and 11, so
                // "8B" and the line "1F 8B".
                std::snprintf(postbyte, sizeof postbyte, "%X%X", from_code, to_code);
                std::string operands = std::string(from) + "," + to;
                EXPECT_EQ(assemble_line("EXG " + operands), std::string("1E ") + postbyte) << operands;
                EXPECT_EQ(assemble_line("TFR " + operands), std::string("1F ") + postbyte) << operands;
            }
        }
    };
    check_pairs(words);
    check_pairs(bytes);
}

TEST(Encoding, DirectPageFollowsSetdp)
{
    AsmRun run = assemble_text("        ORG $3000\n"
                               "        SETDP $20\n"
                               "        LDA $2034\n"   // on the page: direct
                               "        LDA $34\n"     // page 0 is not the direct page now
                               "        LDA <$2034\n"
                               "        LDA <$34\n");  // a low byte alone is taken as it is
    ASSERT_TRUE(run.ok) << run.errors;
    // $2034 shortens to 96 34 because its high byte equals the SETDP page, while $34 has high byte
    // 0 and needs the three bytes B6 00 34.
    EXPECT_EQ(hex_bytes(run.assembly.bytes), "96 34 B6 00 34 96 34 96 34");
}

}  // namespace
