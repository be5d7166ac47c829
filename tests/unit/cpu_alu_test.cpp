// Condition-code arithmetic: each operation's result and flags, and the bits it must
// leave alone.
#include "cpu_fixture.h"

#include <random>
#include <utility>
#include <vector>

#include "cpu/alu.h"

using namespace cpu_test;

namespace {

// Adds no state to the fixture. The tests call the alu functions directly and load cpu.CC before
// each call, because the functions take carry in from it and write flags back to it; without the
// reload one case's flags would leak into the next.
class CpuAlu : public CpuFixture {};

using UnaryOp = uint8_t (*)(uint8_t);

struct UnaryCase {
    uint8_t v;
    uint8_t cc_in;   // computed and kept bits as they are on entry (N Z V C)
    uint8_t r;
    uint8_t cc_out;  // N Z V C afterwards
};

struct UnaryTable {
    const char* name;
    UnaryOp op;
    std::vector<UnaryCase> cases;
};

// E, F, H and I come through every one of these unchanged.
constexpr uint8_t pass_through = E | F | H | I;

// Runs a case under every combination of the pass-through bits and checks they are
// returned as they came while the low nibble is exactly the expected one.
void check_unary(const UnaryTable& table)
{
    for (const UnaryCase& c : table.cases) {
        for (int upper = 0; upper < 16; ++upper) {
            const uint8_t cc = static_cast<uint8_t>((upper << 4) | (c.cc_in & 0x0F));
            SCOPED_TRACE(testing::Message() << table.name << "(0x" << std::hex << int(c.v) << ") with CC 0x" << int(cc));
            cpu.CC = cc;
            const uint8_t r = table.op(c.v);
            EXPECT_EQ(r, c.r);
            EXPECT_EQ(cpu.CC, static_cast<uint8_t>((cc & pass_through) | c.cc_out));
        }
    }
}

}  // namespace

TEST_F(CpuAlu, UnaryOperationTables)
{
    // Rows with stale flags on entry check clearing: neg's {0x00, N | V | C, 0x00, Z} fails if N,
    // V or C survives. Others check the opposite, that C stays set through inc and dec, and V
    // through lsr, ror and asr. The rotates take C in: ror of 0x01 with C set gives 0x80, the old
    // C entering at bit 7 while bit 0 leaves into C.
    const UnaryTable tables[] = {
        {"neg",
         [](uint8_t v) { return alu_neg(cpu, v); },
         {
             {0x00, 0, 0x00, Z},
             {0x00, N | V | C, 0x00, Z},
             {0x01, 0, 0xFF, N | C},
             {0x80, 0, 0x80, N | V | C},
             {0x7F, Z, 0x81, N | C},
             {0xFF, 0, 0x01, C},
         }},
        {"com",
         [](uint8_t v) { return alu_com(cpu, v); },
         {
             {0x00, V, 0xFF, N | C},
             {0xFF, 0, 0x00, Z | C},
             {0x55, N | Z | V, 0xAA, N | C},
             {0x80, 0, 0x7F, C},
         }},
        {"clr",
         [](uint8_t) { return alu_clr(cpu); },
         {
             {0x00, 0, 0x00, Z},
             {0xAB, N | V | C, 0x00, Z},
         }},
        {"inc",
         [](uint8_t v) { return alu_inc(cpu, v); },
         {
             {0x7F, 0, 0x80, N | V},
             {0x7F, C, 0x80, N | V | C},  // C kept
             {0xFF, 0, 0x00, Z},
             {0xFF, C | N, 0x00, Z | C},
             {0x00, V | Z, 0x01, 0},
             {0x80, 0, 0x81, N},
         }},
        {"dec",
         [](uint8_t v) { return alu_dec(cpu, v); },
         {
             {0x80, 0, 0x7F, V},
             {0x80, C, 0x7F, V | C},
             {0x01, N, 0x00, Z},
             {0x00, 0, 0xFF, N},
             {0x00, C | Z, 0xFF, N | C},
         }},
        {"lsr",
         [](uint8_t v) { return alu_lsr(cpu, v); },
         {
             {0x01, 0, 0x00, Z | C},
             {0x01, V, 0x00, V | Z | C},  // V kept
             {0x80, N | C, 0x40, 0},
             {0xFF, 0, 0x7F, C},
             {0xFE, V | N, 0x7F, V},
         }},
        {"ror",
         [](uint8_t v) { return alu_ror(cpu, v); },
         {
             {0x01, C, 0x80, N | C},
             {0x01, 0, 0x00, Z | C},
             {0x02, C | V, 0x81, N | V},  // V kept
             {0xFE, 0, 0x7F, 0},
             {0x00, C, 0x80, N},
         }},
        {"rol",
         [](uint8_t v) { return alu_rol(cpu, v); },
         {
             {0x40, 0, 0x80, N | V},
             {0x80, 0, 0x00, Z | V | C},
             {0xC0, 0, 0x80, N | C},
             {0x00, C, 0x01, 0},
             {0x7F, C, 0xFF, N | V},
             {0xFF, C | V, 0xFF, N | C},
         }},
        {"asr",
         [](uint8_t v) { return alu_asr(cpu, v); },
         {
             {0x81, 0, 0xC0, N | C},
             {0x01, V, 0x00, V | Z | C},  // V kept
             {0x7E, C | N, 0x3F, 0},
             {0xFF, 0, 0xFF, N | C},
         }},
        {"asl",
         [](uint8_t v) { return alu_asl(cpu, v); },
         {
             {0xC0, 0, 0x80, N | C},
             {0x40, C, 0x80, N | V},  // bit 0 is 0 whatever C was
             {0x80, 0, 0x00, Z | V | C},
             {0x01, N | Z | V | C, 0x02, 0},
             {0x00, 0, 0x00, Z},
         }},
    };
    for (const UnaryTable& table : tables)
        check_unary(table);
}

TEST_F(CpuAlu, LoadFlagsSetNAndZClearVAndKeepC)
{
    // The flag functions are tested for CC alone, so each lambda hands its operand back to fill
    // the result column.
    const UnaryTable tables[] = {
        {"flags_ld8",
         [](uint8_t v) {
             flags_ld8(cpu, v);
             return v;
         },
         {
             {0x00, N | V, 0x00, Z},
             {0x00, C, 0x00, Z | C},
             {0x80, Z | V, 0x80, N},
             {0x7F, N | Z | V | C, 0x7F, C},
         }},
        {"flags_ld16 (high byte 0x80)",
         [](uint8_t v) {
             // The operand becomes the low byte of a word with bit 15 set. v = 0x00 therefore
             // tests 0x8000, negative but not zero: Z must stay clear although the low byte is 0.
             flags_ld16(cpu, static_cast<uint16_t>(0x8000 | v));
             return v;
         },
         {
             {0x00, Z | V, 0x00, N},
             {0x01, C, 0x01, N | C},
         }},
        {"flags_ld16 (high byte 0x00)",
         [](uint8_t v) {
             flags_ld16(cpu, v);
             return v;
         },
         {
             {0x00, N | V, 0x00, Z},
             {0x80, C | V, 0x80, C},  // bit 7 of a word is not its sign
             {0x01, Z | C, 0x01, C},
         }},
    };
    for (const UnaryTable& table : tables)
        check_unary(table);
}

namespace {

// R is the register before the operation and r after it. Unlike in a UnaryCase, cc_in may carry H,
// to show that an addition replaces it: {0x10, 0x20, H | N | Z | V | C, 0x30, 0} must end with H
// clear.
struct BinaryCase {
    uint8_t R, m, cc_in;
    uint8_t r, cc_out;  // cc_out includes H for the two additions
};

}  // namespace

TEST_F(CpuAlu, EightBitAddAndSubtractExamples)
{
    struct Table {
        const char* name;
        void (*op)(uint8_t&, uint8_t);
        // An addition computes H, so H is missing from its mask and has to be named in cc_out. A
        // subtraction passes H through, so it is in the mask and no row names it.
        uint8_t kept;  // bits that come through unchanged
        std::vector<BinaryCase> cases;
    };
    // A row worked through: adc8 of 0x80 and 0xFF with C set sums to 0x180. The byte 0x80 gives N,
    // bit 8 gives C, the low digits 0 + F + 1 give H, and -128 - 1 + 1 = -128 still fits a signed
    // byte, so V is clear.
    const Table tables[] = {
        {"add8", [](uint8_t& r, uint8_t m) { alu_add8(cpu, r, m); }, E | F | I,
         {
             {0x7F, 0x01, 0, 0x80, H | N | V},
             {0xFF, 0x01, 0, 0x00, H | Z | C},
             {0x80, 0x80, 0, 0x00, Z | V | C},
             {0x08, 0x08, C | H, 0x10, H},  // carry in is ignored, H recomputed
             {0x10, 0x20, H | N | Z | V | C, 0x30, 0},
         }},
        {"adc8", [](uint8_t& r, uint8_t m) { alu_adc8(cpu, r, m); }, E | F | I,
         {
             {0xFF, 0x00, C, 0x00, H | Z | C},
             {0x7F, 0x00, C, 0x80, H | N | V},
             {0x0E, 0x01, C, 0x10, H},
             {0x0E, 0x01, 0, 0x0F, 0},
             {0x80, 0xFF, C, 0x80, H | N | C},
         }},
        {"sub8", [](uint8_t& r, uint8_t m) { alu_sub8(cpu, r, m); }, E | F | H | I,
         {
             {0x00, 0x01, 0, 0xFF, N | C},
             {0x80, 0x01, 0, 0x7F, V},
             {0x7F, 0xFF, 0, 0x80, N | V | C},
             {0x10, 0x10, C, 0x00, Z},  // carry in ignored
             {0x10, 0x01, 0, 0x0F, 0},  // borrow out of bit 4 does not touch H
         }},
        {"sbc8", [](uint8_t& r, uint8_t m) { alu_sbc8(cpu, r, m); }, E | F | H | I,
         {
             {0x00, 0x00, C, 0xFF, N | C},
             {0x00, 0x00, 0, 0x00, Z},
             {0x80, 0x00, C, 0x7F, V},
             {0x10, 0x0F, C, 0x00, Z},
             {0x00, 0xFF, C, 0x00, Z | C},  // R < m + Cin even though m + Cin wraps a byte
         }},
    };
    for (const Table& t : tables) {
        for (const BinaryCase& c : t.cases) {
            for (int upper = 0; upper < 16; ++upper) {
                const uint8_t cc = static_cast<uint8_t>((upper << 4) | c.cc_in);
                SCOPED_TRACE(testing::Message() << t.name << " 0x" << std::hex << int(c.R) << ", 0x" << int(c.m)
                                                << " CC 0x" << int(cc));
                uint8_t reg = c.R;
                cpu.CC = cc;
                t.op(reg, c.m);
                EXPECT_EQ(reg, c.r);
                EXPECT_EQ(cpu.CC, static_cast<uint8_t>((cc & t.kept) | c.cc_out));
            }
        }
    }
}

namespace {

// The flags of an 8-bit addition or subtraction worked out from their definitions:
// the exact result of the operands read as signed numbers, and the unsigned carry or
// borrow.
uint8_t expected_add_flags(unsigned R, unsigned m, unsigned c, uint8_t& r)
{
    r = static_cast<uint8_t>(R + m + c);
    // The int keeps a signed overflow visible. For 0x7F + 0x01 it holds 128, above 127, so V is
    // set; the byte 0x80 sets N and the low digits F + 1 set H. The unsigned sum stays below
    // 0x100, so C is clear.
    int exact = int(int8_t(R)) + int(int8_t(m)) + int(c);
    uint8_t f = 0;
    if ((R & 0xF) + (m & 0xF) + c > 0xF) f |= H;
    if (r & 0x80) f |= N;
    if (r == 0) f |= Z;
    if (exact < -128 || exact > 127) f |= V;
    if (R + m + c > 0xFF) f |= C;
    return f;
}

// Works like expected_add_flags but computes no H, which the subtractions must hand through.
// Example 0x80 - 0x01: -128 - 1 = -129 is out of range, so V is set; the byte 0x7F leaves N clear,
// and no borrow is needed, so C is clear.
uint8_t expected_sub_flags(unsigned R, unsigned m, unsigned c, uint8_t& r)
{
    r = static_cast<uint8_t>(R - m - c);
    int exact = int(int8_t(R)) - int(int8_t(m)) - int(c);
    uint8_t f = 0;
    if (r & 0x80) f |= N;
    if (r == 0) f |= Z;
    if (exact < -128 || exact > 127) f |= V;
    // m + c is an unsigned int, so 0xFF + 1 stays 0x100. With R = 0x00 that is a borrow and sets C
    // although the result byte is 0x00; in byte arithmetic the sum would wrap to 0 and the borrow
    // would be missed.
    if (R < m + c) f |= C;
    return f;
}

// A different pattern of E, F, H and I for each pair, to see them pass through.
uint8_t upper_bits_for(unsigned R, unsigned m) { return static_cast<uint8_t>(((R * 7 + m * 13) & 0xF) << 4); }

}  // namespace

// Each pair runs with C clear and with C set, 131072 runs per operation. The reference for add8
// takes 0 as carry in, so add8 must answer alike both times; only the one for adc8 uses cin.
TEST_F(CpuAlu, EightBitAdditionMatchesItsDefinitionForEveryOperandPair)
{
    int failures = 0;
    // The limit is looked at only when R changes, so a broken operation still finishes all values
    // of m for that R and can report more than ten failures.
    for (unsigned R = 0; R < 256 && failures < 10; ++R)
        for (unsigned m = 0; m < 256; ++m)
            for (unsigned cin = 0; cin < 2; ++cin) {
                // The XOR scatters stale N, Z and V over the pairs, so a flag left as found
                // instead of computed is caught: R = 0x05 and m = 0x03 enter with Z and V set. C
                // comes from cin alone.
                const uint8_t cc = static_cast<uint8_t>(upper_bits_for(R, m) | (cin ? C : 0) | ((R ^ m) & 0x0E));
                uint8_t want;
                const uint8_t flags = expected_add_flags(R, m, 0, want);
                uint8_t reg = static_cast<uint8_t>(R);
                cpu.CC = cc;
                alu_add8(cpu, reg, static_cast<uint8_t>(m));
                const uint8_t want_cc = static_cast<uint8_t>((cc & (E | F | I)) | flags);
                if (reg != want || cpu.CC != want_cc) {
                    ADD_FAILURE() << std::hex << "add8 0x" << R << " + 0x" << m << " CC 0x" << int(cc) << ": got 0x"
                                  << int(reg) << " CC 0x" << int(cpu.CC) << ", want 0x" << int(want) << " CC 0x"
                                  << int(want_cc);
                    ++failures;
                }

                // Overwrites want, so the add8 comparison has to be finished by now.
                const uint8_t adc_flags = expected_add_flags(R, m, cin, want);
                reg = static_cast<uint8_t>(R);
                cpu.CC = cc;
                alu_adc8(cpu, reg, static_cast<uint8_t>(m));
                const uint8_t want_adc_cc = static_cast<uint8_t>((cc & (E | F | I)) | adc_flags);
                if (reg != want || cpu.CC != want_adc_cc) {
                    ADD_FAILURE() << std::hex << "adc8 0x" << R << " + 0x" << m << " CC 0x" << int(cc) << ": got 0x"
                                  << int(reg) << " CC 0x" << int(cpu.CC) << ", want 0x" << int(want) << " CC 0x"
                                  << int(want_adc_cc);
                    ++failures;
                }
            }
}

TEST_F(CpuAlu, EightBitSubtractionAndCompareMatchTheirDefinitionForEveryOperandPair)
{
    int failures = 0;
    for (unsigned R = 0; R < 256 && failures < 10; ++R)
        for (unsigned m = 0; m < 256; ++m)
            for (unsigned cin = 0; cin < 2; ++cin) {
                const uint8_t cc = static_cast<uint8_t>(upper_bits_for(R, m) | (cin ? C : 0) | ((R ^ m) & 0x0E));
                const uint8_t kept = cc & (E | F | H | I);
                uint8_t want;
                const uint8_t sub_flags = expected_sub_flags(R, m, 0, want);

                uint8_t reg = static_cast<uint8_t>(R);
                cpu.CC = cc;
                alu_sub8(cpu, reg, static_cast<uint8_t>(m));
                if (reg != want || cpu.CC != (kept | sub_flags)) {
                    ADD_FAILURE() << std::hex << "sub8 0x" << R << " - 0x" << m << " CC 0x" << int(cc) << ": got 0x"
                                  << int(reg) << " CC 0x" << int(cpu.CC) << ", want 0x" << int(want) << " CC 0x"
                                  << int(kept | sub_flags);
                    ++failures;
                }

                reg = static_cast<uint8_t>(R);
                cpu.CC = cc;
                alu_cmp8(cpu, reg, static_cast<uint8_t>(m));
                // A compare is a subtraction that drops its result: the register must still hold
                // R, while the flags are the ones worked out for sub8.
                if (reg != R || cpu.CC != (kept | sub_flags)) {
                    ADD_FAILURE() << std::hex << "cmp8 0x" << R << " - 0x" << m << " CC 0x" << int(cc) << ": got 0x"
                                  << int(reg) << " CC 0x" << int(cpu.CC) << ", want 0x" << R << " CC 0x"
                                  << int(kept | sub_flags);
                    ++failures;
                }

                // Here cin counts as the borrow in. The reference for sub8 and cmp8 used 0, so
                // those two must ignore the C they were given.
                const uint8_t sbc_flags = expected_sub_flags(R, m, cin, want);
                reg = static_cast<uint8_t>(R);
                cpu.CC = cc;
                alu_sbc8(cpu, reg, static_cast<uint8_t>(m));
                if (reg != want || cpu.CC != (kept | sbc_flags)) {
                    ADD_FAILURE() << std::hex << "sbc8 0x" << R << " - 0x" << m << " CC 0x" << int(cc) << ": got 0x"
                                  << int(reg) << " CC 0x" << int(cpu.CC) << ", want 0x" << int(want) << " CC 0x"
                                  << int(kept | sbc_flags);
                    ++failures;
                }
            }
}

namespace {

// The 32-bit operands keep bit 16 of the sum for the carry test. In 0x7FFF + 0x0001 = 0x8000 the
// signed sum 32768 is out of range, so N and V are set, and C is clear. H is not worked out, as
// the caller expects it unchanged.
uint8_t expected_add16_flags(uint32_t R, uint32_t m, uint16_t& r)
{
    r = static_cast<uint16_t>(R + m);
    int exact = int(int16_t(R)) + int(int16_t(m));
    uint8_t f = 0;
    if (r & 0x8000) f |= N;
    if (r == 0) f |= Z;
    if (exact < -32768 || exact > 32767) f |= V;
    if (R + m > 0xFFFF) f |= C;
    return f;
}

// C is the unsigned borrow and V the signed overflow, and either can come alone: 0x8000 - 0x0001
// sets V without C, 0x0000 - 0x0001 sets C without V.
uint8_t expected_sub16_flags(uint32_t R, uint32_t m, uint16_t& r)
{
    r = static_cast<uint16_t>(R - m);
    int exact = int(int16_t(R)) - int(int16_t(m));
    uint8_t f = 0;
    if (r & 0x8000) f |= N;
    if (r == 0) f |= Z;
    if (exact < -32768 || exact > 32767) f |= V;
    if (R < m) f |= C;
    return f;
}

}  // namespace

// Every pair of boundary words plus a fixed pseudo-random sample.
TEST_F(CpuAlu, SixteenBitAddSubtractAndCompareMatchTheirDefinition)
{
    // Words on both sides of the points where a flag turns: zero, the byte boundary, the sign
    // change at 0x8000 and the wrap after 0xFFFF. All 15 x 15 = 225 ordered pairs are used, since
    // a subtraction depends on the order.
    std::vector<uint16_t> values = {0x0000, 0x0001, 0x007F, 0x0080, 0x00FF, 0x0100, 0x7FFE, 0x7FFF,
                                    0x8000, 0x8001, 0xFF00, 0xFF7F, 0xFF80, 0xFFFE, 0xFFFF};
    std::vector<std::pair<uint16_t, uint16_t>> pairs;
    for (uint16_t a : values)
        for (uint16_t b : values)
            pairs.emplace_back(a, b);
    std::mt19937 rng(6809);
    for (int i = 0; i < 20000; ++i)
        pairs.emplace_back(static_cast<uint16_t>(rng()), static_cast<uint16_t>(rng()));

    int failures = 0;
    for (auto [R, m] : pairs) {
        // Checked for each pair, and a pair adds three failures at most, so no more than twelve
        // are reported.
        if (failures >= 10)
            break;
        // The entry flags come from the operands, so stale N, Z, V and C vary from pair to pair.
        // None of the three operations may use that C.
        const uint8_t cc = static_cast<uint8_t>(((R ^ m) & 0xFF) | ((R >> 8) & 0xF0));
        const uint8_t kept = cc & (E | F | H | I);
        uint16_t want;

        const uint8_t add_flags = expected_add16_flags(R, m, want);
        uint16_t reg = R;
        cpu.CC = cc;
        alu_add16(cpu, reg, m);
        // kept includes H here, unlike in the 8-bit addition test: a 16-bit add must return H as
        // it came.
        if (reg != want || cpu.CC != (kept | add_flags)) {
            ADD_FAILURE() << std::hex << "add16 0x" << R << " + 0x" << m << ": got 0x" << reg << " CC 0x" << int(cpu.CC)
                          << ", want 0x" << want << " CC 0x" << int(kept | add_flags);
            ++failures;
        }

        const uint8_t sub_flags = expected_sub16_flags(R, m, want);
        reg = R;
        cpu.CC = cc;
        alu_sub16(cpu, reg, m);
        if (reg != want || cpu.CC != (kept | sub_flags)) {
            ADD_FAILURE() << std::hex << "sub16 0x" << R << " - 0x" << m << ": got 0x" << reg << " CC 0x" << int(cpu.CC)
                          << ", want 0x" << want << " CC 0x" << int(kept | sub_flags);
            ++failures;
        }

        reg = R;
        cpu.CC = cc;
        alu_cmp16(cpu, reg, m);
        if (reg != R || cpu.CC != (kept | sub_flags)) {
            ADD_FAILURE() << std::hex << "cmp16 0x" << R << " - 0x" << m << ": got CC 0x" << int(cpu.CC) << ", want CC 0x"
                          << int(kept | sub_flags);
            ++failures;
        }
    }
}

TEST_F(CpuAlu, SixteenBitExamples)
{
    uint16_t d = 0xFFFF;
    cpu.CC = H | V;
    alu_add16(cpu, d, 0x0001);
    EXPECT_EQ(d, 0x0000);
    EXPECT_EQ(cpu.CC, H | Z | C);  // H is not computed by a 16-bit add

    d = 0x8000;
    cpu.CC = 0;
    alu_sub16(cpu, d, 0x0001);
    EXPECT_EQ(d, 0x7FFF);
    EXPECT_EQ(cpu.CC, V);

    uint16_t x = 0x8000;
    cpu.CC = N | Z | C;
    alu_cmp16(cpu, x, 0x0001);
    EXPECT_EQ(x, 0x8000);
    EXPECT_EQ(cpu.CC, V);

    uint8_t a = 0x10;
    cpu.CC = 0;
    alu_cmp8(cpu, a, 0x20);
    EXPECT_EQ(a, 0x10);
    EXPECT_EQ(cpu.CC, N | C);
}

// MUL clears N, which the chip leaves alone; V and H are left alone.
TEST_F(CpuAlu, MultiplyFlagsForEveryOperandPair)
{
    int failures = 0;
    for (unsigned a = 0; a < 256 && failures < 10; ++a)
        for (unsigned b = 0; b < 256; ++b) {
            const uint8_t cc = static_cast<uint8_t>((a * 37 + b * 11) | N);
            // alu_mul reads its operands from the two halves of D and leaves the product over
            // them, so both are loaded again for each pair.
            cpu.D.hi = static_cast<uint8_t>(a);
            cpu.D.lo = static_cast<uint8_t>(b);
            cpu.CC = cc;
            alu_mul(cpu);
            const uint16_t want = static_cast<uint16_t>(a * b);
            // Z needs the whole product to be zero, not just its low byte: 0x10 * 0x10 = 0x0100
            // leaves it clear. C copies bit 7 of the product. N is absent from the kept bits, and
            // it is forced on in cc so that its clearing shows.
            const uint8_t want_cc = static_cast<uint8_t>((cc & (E | F | H | I | V)) | (want == 0 ? Z : 0) |
                                                         ((want & 0x80) ? C : 0));
            if (cpu.D.w != want || cpu.CC != want_cc) {
                ADD_FAILURE() << std::hex << "mul 0x" << a << " * 0x" << b << " CC 0x" << int(cc) << ": got D 0x"
                              << cpu.D.w << " CC 0x" << int(cpu.CC) << ", want 0x" << want << " CC 0x" << int(want_cc);
                ++failures;
            }
        }
}

TEST_F(CpuAlu, MultiplyExamples)
{
    struct Case {
        uint8_t a, b, cc_in;
        uint16_t d;
        uint8_t cc_out;
    };
    const Case cases[] = {
        {0x80, 0x02, N | Z | C, 0x0100, 0},  // B becomes 0x00: C clear
        {0xFF, 0xFF, N, 0xFE01, 0},          // bit 15 set, N still cleared; bit 7 of 0x01 clear
        {0x00, 0x37, 0, 0x0000, Z},
        {0x0C, 0x0C, V | H, 0x0090, V | H | C},  // bit 7 of B = 0x90 set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "0x" << int(c.a) << " * 0x" << int(c.b));
        cpu.D.hi = c.a;
        cpu.D.lo = c.b;
        cpu.CC = c.cc_in;
        alu_mul(cpu);
        EXPECT_EQ(cpu.D.w, c.d);
        EXPECT_EQ(cpu.CC, c.cc_out);
    }
}

namespace {

// The decimal adjustment as the chip's correction table has it: the low digit is
// corrected when H is set or it exceeds 9; the high digit when C is set, it exceeds
// 9, or it is 9 and the low digit exceeds 9.
void reference_daa(uint8_t a, bool h, bool c, uint8_t& r, bool& carry)
{
    unsigned lo = a & 0x0F, hi = a >> 4;
    unsigned correction = 0;
    if (h || lo > 9)
        correction |= 0x06;
    // A high digit of 9 counts when the low digit exceeds 9, because the +6 carries into it: 0x9A
    // + 0x06 = 0xA0. Both corrections then give 0x9A + 0x66 = 0x100, leaving 0x00 with carry,
    // while 0x99 needs neither.
    if (c || hi > 9 || (hi > 8 && lo > 9))
        correction |= 0x60;
    r = static_cast<uint8_t>(a + correction);
    // A carry in is never dropped, even when the byte does not overflow: with C set, 0x0A + 0x66 =
    // 0x70 and C is still set.
    carry = c || (correction & 0x60);
}

}  // namespace

// DAA sets V to N xor C of its own result; the chip leaves V undefined.
TEST_F(CpuAlu, DecimalAdjustForEveryAccumulatorAndCarryState)
{
    int failures = 0;
    for (unsigned a = 0; a < 256 && failures < 10; ++a)
        for (int hc = 0; hc < 4; ++hc) {
            // Bit 0 of hc is H and bit 1 is C, which makes 256 x 4 = 1024 cases.
            const bool h = hc & 1, c = hc & 2;
            uint8_t r;
            bool carry;
            reference_daa(static_cast<uint8_t>(a), h, c, r, carry);
            const bool n = r & 0x80;
            const uint8_t upper = static_cast<uint8_t>(((a * 3) & 0xD0) | (h ? H : 0));
            const uint8_t cc = static_cast<uint8_t>(upper | (c ? C : 0) | ((a & 1) ? V | N | Z : 0));
            // upper is expected back unchanged, so H must survive although the adjustment reads
            // it. V is n != carry: 0x85 with H and C clear needs no correction and gives N without
            // a carry, so V is set.
            const uint8_t want_cc = static_cast<uint8_t>(upper | (n ? N : 0) | (r == 0 ? Z : 0) |
                                                         (n != carry ? V : 0) | (carry ? C : 0));
            cpu.CC = cc;
            const uint8_t got = alu_daa(cpu, static_cast<uint8_t>(a));
            if (got != r || cpu.CC != want_cc) {
                ADD_FAILURE() << std::hex << "daa 0x" << a << " CC 0x" << int(cc) << ": got 0x" << int(got) << " CC 0x"
                              << int(cpu.CC) << ", want 0x" << int(r) << " CC 0x" << int(want_cc);
                ++failures;
            }
        }
}

TEST_F(CpuAlu, DecimalAdjustExamples)
{
    struct Case {
        uint8_t a, cc_in, r, cc_out;
    };
    const Case cases[] = {
        {0x9A, 0, 0x00, Z | V | C},       // both digits corrected, carry out
        {0x12, H, 0x18, H},                // H kept, C N Z V clear
        {0x45, 0, 0x45, 0},                // already decimal
        {0x85, 0, 0x85, N | V},            // N without C gives V
        {0x0A, C | E | F | I, 0x70, E | F | I | C | V},  // C in forces the high correction
        {0xF0, 0, 0x50, V | C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "daa 0x" << int(c.a) << " CC 0x" << int(c.cc_in));
        cpu.CC = c.cc_in;
        EXPECT_EQ(alu_daa(cpu, c.a), c.r);
        EXPECT_EQ(cpu.CC, c.cc_out);
    }
}

// NEG, SUB, SBC, CMP, ASL and ASR leave H exactly as it was, set or clear, where the
// chip's documentation calls it undefined.
TEST_F(CpuAlu, HalfCarryIsUntouchedOutsideTheEightBitAdditions)
{
    // Both entry states are needed: with H clear a wrongly computed H shows, with H set a wrongly
    // cleared one. The cast gives both elements one type, without which the braced list could not
    // be deduced.
    for (uint8_t h : {uint8_t(0), H}) {
        SCOPED_TRACE(testing::Message() << "H on entry " << (h ? 1 : 0));
        uint8_t reg;
        cpu.CC = h;
        alu_neg(cpu, 0x01);  // 0 - 1 borrows out of bit 3
        EXPECT_EQ(cpu.CC & H, h);
        reg = 0x10;
        cpu.CC = h;
        alu_sub8(cpu, reg, 0x01);
        EXPECT_EQ(cpu.CC & H, h);
        reg = 0x10;
        // C supplies the 1 that is taken away: 0x10 - 0x00 - 1 borrows into the low digit, which
        // an operand of 0 alone would not do.
        cpu.CC = h | C;
        alu_sbc8(cpu, reg, 0x00);
        EXPECT_EQ(cpu.CC & H, h);
        reg = 0x10;
        cpu.CC = h;
        alu_cmp8(cpu, reg, 0x01);
        EXPECT_EQ(cpu.CC & H, h);
        cpu.CC = h;
        // As the addition 0x08 + 0x08 this shift would carry out of bit 3 and set H.
        alu_asl(cpu, 0x08);
        EXPECT_EQ(cpu.CC & H, h);
        cpu.CC = h;
        alu_asr(cpu, 0x10);
        EXPECT_EQ(cpu.CC & H, h);
    }
}
