// The two prefixed pages: which second bytes each accepts, the long branches and the
// 16-bit compares, loads and stores on D, Y, U and S.
#include "cpu_fixture.h"

#include <cstring>
#include <memory>

using namespace cpu_test;

namespace {

// Adds only a suite name to CpuFixture: SetUp() empties the machine before each TEST_F, and the
// tests that loop over cases reset it again themselves.
class CpuPrefixed : public CpuFixture {};

// Code address for most cases. It lies apart from the operand addresses 0x4000, 0x4567 and 0x6090
// used further down, so placing an operand cannot overwrite the instruction under test.
constexpr uint16_t at = 0x3000;

// The prefix at 0x3000, the second byte, then 0x84 0x20 0x00: an indexed postbyte ,X
// (X = 0x4000), a direct byte 0x84 (DP = 0x60), an immediate or extended word 0x8420,
// a long offset 0x8420 for the branches. CC = 0.
void page_setup(uint8_t prefix, uint8_t second)
{
    // The reset has to come first, because it clears the registers, vectors and code bytes set
    // below.
    reset_machine();
    set_registers(Registers{0x01, 0x02, 0x60, 0x00, 0x4000, 0x5000, 0x7000, 0x8000, at});
    // The two vectors hold different addresses, so a software interrupt that went through the
    // wrong one would show in PC.
    poke_word(0xFFF4, 0xE100);  // SWI2
    poke_word(0xFFF2, 0xE200);  // SWI3
    poke(at, {prefix, second, 0x84, 0x20, 0x00});
}

struct Accepted {
    uint8_t second;
    const char* name;
    // Fixed by page_setup's CC = 0 and its operand bytes; a change to either means recomputing
    // this column.
    uint16_t pc;  // after the instruction, from page_setup
};

// The offset counts from the end of the four-byte branch: 0x3004 + 0x8420 = 0xB424.
constexpr uint16_t taken = at + 4 + 0x8420;

// With CC = 0 the conditions that need a flag set fall through to at + 4, and those that need
// flags clear jump. LBGE is taken because N equals V, and LBLE is not because Z is clear as well.
// Direct and indexed forms end at at + 3, since 0x84 is their whole operand; immediate and
// extended forms use two operand bytes.
constexpr Accepted page_10[] = {
    {0x21, "LBRN", at + 4},   {0x22, "LBHI", taken},    {0x23, "LBLS", at + 4},   {0x24, "LBCC", taken},
    {0x25, "LBCS", at + 4},   {0x26, "LBNE", taken},    {0x27, "LBEQ", at + 4},   {0x28, "LBVC", taken},
    {0x29, "LBVS", at + 4},   {0x2A, "LBPL", taken},    {0x2B, "LBMI", at + 4},   {0x2C, "LBGE", taken},
    {0x2D, "LBLT", at + 4},   {0x2E, "LBGT", taken},    {0x2F, "LBLE", at + 4},   {0x3F, "SWI2", 0xE100},
    {0x83, "CMPD #", at + 4}, {0x93, "CMPD <", at + 3}, {0xA3, "CMPD ,X", at + 3}, {0xB3, "CMPD >", at + 4},
    {0x8C, "CMPY #", at + 4}, {0x9C, "CMPY <", at + 3}, {0xAC, "CMPY ,X", at + 3}, {0xBC, "CMPY >", at + 4},
    {0x8E, "LDY #", at + 4},  {0x9E, "LDY <", at + 3},  {0xAE, "LDY ,X", at + 3},  {0xBE, "LDY >", at + 4},
    {0x9F, "STY <", at + 3},  {0xAF, "STY ,X", at + 3}, {0xBF, "STY >", at + 4},
    {0xCE, "LDS #", at + 4},  {0xDE, "LDS <", at + 3},  {0xEE, "LDS ,X", at + 3},  {0xFE, "LDS >", at + 4},
    {0xDF, "STS <", at + 3},  {0xEF, "STS ,X", at + 3}, {0xFF, "STS >", at + 4},
};

// No long branches, loads or stores here: apart from SWI3 this page holds just the compares of U
// and S, at the second bytes that mean D and Y behind 0x10.
constexpr Accepted page_11[] = {
    {0x3F, "SWI3", 0xE200},
    {0x83, "CMPU #", at + 4}, {0x93, "CMPU <", at + 3}, {0xA3, "CMPU ,X", at + 3}, {0xB3, "CMPU >", at + 4},
    {0x8C, "CMPS #", at + 4}, {0x9C, "CMPS <", at + 3}, {0xAC, "CMPS ,X", at + 3}, {0xBC, "CMPS >", at + 4},
};

// The array size is deduced from the argument, so the tables need no end marker. A null result is
// an answer, not an error: check_page() takes it to mean that the byte must be refused.
template <size_t SIZE>
const Accepted* find(const Accepted (&page)[SIZE], int second)
{
    for (const Accepted& a : page)
        if (a.second == second)
            return &a;
    return nullptr;
}

// Every second byte: the accepted ones execute and leave PC where their operands end
// (or where they jump); every other one is refused with PC on the byte after it and
// nothing else changed.
template <size_t SIZE>
void check_page(uint8_t prefix, const Accepted (&page)[SIZE], StepResult refusal)
{
    // One buffer serves all 256 rounds and is overwritten in each.
    auto before = std::make_unique<MachineMemory>();
    for (int second = 0; second < 256; ++second) {
        SCOPED_TRACE(testing::Message() << std::hex << "0x" << int(prefix) << " 0x" << second);
        page_setup(prefix, static_cast<uint8_t>(second));
        const Registers regs = registers();
        // Copied after page_setup(), so that its own writes do not count as changes. A byte copy
        // also carries any padding across, which the memcmp() below relies on.
        std::memcpy(before.get(), &machine, sizeof machine);
        const StepResult result = cpu_step();
        if (const Accepted* a = find(page, second)) {
            SCOPED_TRACE(a->name);
            EXPECT_EQ(result, 0);
            // For accepted bytes only the result and PC are checked here; values and flags are
            // left to the tests of each instruction further down.
            EXPECT_EQ(cpu.PC.w, a->pc);
        } else {
            EXPECT_EQ(result, refusal);
            // Starting from the registers before the step and moving PC alone also proves that CC
            // and the index registers were left as they were.
            Registers expected = regs;
            expected.PC = at + 2;
            EXPECT_EQ(registers(), expected);
            EXPECT_EQ(std::memcmp(before.get(), &machine, sizeof machine), 0);
        }
    }
}

}  // namespace

// The refusal value is the prefix repeated, whatever the second byte was: 0x10 0x20 gives 0x1010,
// not 0x1020.
TEST_F(CpuPrefixed, Page10AcceptsExactlyItsSecondBytes) { check_page(0x10, page_10, 0x1010); }

TEST_F(CpuPrefixed, Page11AcceptsExactlyItsSecondBytes) { check_page(0x11, page_11, 0x1111); }

// No long BRA or BSR behind 0x10, no immediate stores, no prefix after a prefix, and
// the loads of Y exist only behind 0x10.
TEST_F(CpuPrefixed, RefusedExamples)
{
    struct Case {
        uint8_t prefix, second;
        StepResult result;
    };
    // These bytes are also covered by the two page tests, but here the expected refusals are
    // written out rather than derived from the tables.
    const Case cases[] = {
        {0x10, 0x20, 0x1010}, {0x10, 0x8D, 0x1010}, {0x10, 0x8F, 0x1010}, {0x10, 0xCF, 0x1010},
        {0x10, 0x10, 0x1010}, {0x10, 0x11, 0x1010}, {0x11, 0x10, 0x1111}, {0x11, 0x11, 0x1111},
        {0x11, 0x8E, 0x1111}, {0x11, 0x21, 0x1111}, {0x10, 0x00, 0x1010}, {0x11, 0xFF, 0x1111},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "0x" << int(c.prefix) << " 0x" << int(c.second));
        reset_machine();
        // The two bytes after the pair must stay unread as operands. If 0x10 0x20 were taken as a
        // long branch, PC would become 0x4104 + 0x1011 = 0x5115 instead of 0x4102.
        EXPECT_EQ(step_at(0x4100, {c.prefix, c.second, 0x10, 0x11}), c.result);
        EXPECT_EQ(cpu.PC.w, 0x4102);
    }
}

// ---------------------------------------------------------------------------------
// Long branches.
// ---------------------------------------------------------------------------------

// Each long branch is taken exactly when the comparison it stands for holds, as the
// short ones are (cpu_branch_test.cpp); a branch never changes CC.
TEST_F(CpuPrefixed, LongBranchesAfterACompareFollowTheComparison)
{
    // Starts at 1 because 0x10 0x20 is refused, so condition 0 has no long form on this page.
    for (unsigned n = 1; n < 16; ++n)
        for (uint8_t r : compare_values)
            for (uint8_t m : compare_values) {
                SCOPED_TRACE(testing::Message() << std::hex << "CMPA with A 0x" << int(r) << " #0x" << int(m)
                                                << ", then 0x10 0x2" << n);
                reset_machine();
                cpu.CC = static_cast<uint8_t>((n * 0x30 + r * 0x50 + m) & 0xF0);
                cpu.D.hi = r;
                poke(at, {0x81, m, 0x10, static_cast<uint8_t>(0x20 + n), 0x10, 0x00});  // CMPA #m; LBcc
                cpu.PC.w = at;
                EXPECT_EQ(cpu_step(), 0);
                // Saved between the two steps, because the compare is meant to change CC and the
                // branch is not.
                const uint8_t cc = cpu.CC;
                EXPECT_EQ(cpu_step(), 0);
                // The compare takes two bytes and the branch four, so the base is 0x3006 and the
                // target 0x4006. With r = 0x80 and m = 0x01, LBLT jumps since -128 < 1, while LBCS
                // falls through since 128 is not below 1.
                EXPECT_EQ(cpu.PC.w, taken_after_compare(n, r, m) ? at + 6 + 0x1000 : at + 6);
                EXPECT_EQ(cpu.CC, cc);
            }
}

// Under every value of CC, flag combinations that no compare leaves included, the long
// branch 0x10 0x2n decides as the short branch 0x2n does.
TEST_F(CpuPrefixed, LongBranchesDecideAsTheShortOnesForEveryCc)
{
    for (unsigned n = 1; n < 16; ++n)
        for (unsigned cc = 0; cc < 256; ++cc) {
            SCOPED_TRACE(testing::Message() << std::hex << "condition 0x" << n << " CC 0x" << cc);
            reset_machine();
            cpu.CC = static_cast<uint8_t>(cc);
            EXPECT_EQ(step_at(at, {static_cast<uint8_t>(0x20 + n), 0x40}), 0);
            // The short offset 0x40 is not zero, so a taken branch ends at 0x3042 and cannot be
            // mistaken for one that fell through to 0x3002.
            const bool short_taken = cpu.PC.w != at + 2;
            // Set again so that both branches decide from the same flags, whatever the first step
            // left in CC.
            cpu.CC = static_cast<uint8_t>(cc);
            EXPECT_EQ(step_at(at, {0x10, static_cast<uint8_t>(0x20 + n), 0x10, 0x00}), 0);
            EXPECT_EQ(cpu.PC.w, short_taken ? at + 4 + 0x1000 : at + 4);
            EXPECT_EQ(cpu.CC, cc);
        }
}

// A long branch not taken skips its offset without reading it.
TEST_F(CpuPrefixed, LongBranchNotTakenDoesNotReadItsOffset)
{
    for (unsigned n = 1; n < 16; ++n)
        for (unsigned flags = 0; flags < 16; ++flags) {
            // A first run at an ordinary address finds out whether this condition is taken, so its
            // step result is not checked. For LBNE only flag values with Z set get past the
            // continue; LBRN gets past it with all sixteen.
            reset_machine();
            cpu.CC = static_cast<uint8_t>(flags);
            step_at(at, {0x10, static_cast<uint8_t>(0x20 + n), 0x10, 0x00});
            if (cpu.PC.w != at + 4)
                continue;  // taken under these flags
            SCOPED_TRACE(testing::Message() << std::hex << "0x10 0x2" << n << " CC 0x" << flags);
            // The probe must be armed after the reset, which would otherwise clear the bank
            // register, and before step_at(), whose bytes must land in the memory mapped at that
            // moment. The prefix and second byte sit at 0xBFFA-0xBFFB, just below the probe, so
            // fetching them does not trip it.
            reset_machine();
            arm_read_probe();
            cpu.CC = static_cast<uint8_t>(flags);
            // The offset occupies 0xBFFC-0xBFFD, the read probe.
            EXPECT_EQ(step_at(read_probe - 2, {0x10, static_cast<uint8_t>(0x20 + n), 0x7F, 0x7F}), 0);
            EXPECT_EQ(cpu.PC.w, read_probe + 2);
            EXPECT_FALSE(read_probe_hit());
        }
}

TEST_F(CpuPrefixed, LongBranchTargets)
{
    struct Case {
        const char* name;
        uint16_t address;
        uint8_t second;
        uint16_t offset;
        uint8_t cc;
        uint16_t pc;
    };
    // Each target is address + 4 + offset, cut to 16 bits: 0x3004 + 0xFFFC gives 0x3000, and
    // 0x1004 + 0xF000 gives 0x0004. The flag cases single out parts of the signed conditions: Z
    // alone is enough for LBLE whether N or V is set, and LBGT accepts N and V set together
    // because they are equal.
    const Case cases[] = {
        {"LBEQ back to itself", 0x3000, 0x27, 0xFFFC, Z, 0x3000},
        {"LBEQ not taken", 0x3000, 0x27, 0xFFFC, 0, 0x3004},
        {"LBNE forward", 0x1000, 0x26, 0x7000, 0, 0x8004},
        {"LBNE wraps past 0xFFFF", 0x1000, 0x26, 0xF000, 0, 0x0004},
        {"LBLS with C and Z", 0x3000, 0x23, 0x0100, C | Z, 0x3104},
        {"LBLE with Z and V", 0x3000, 0x2F, 0x0100, Z | V, 0x3104},
        {"LBLE with N and Z", 0x3000, 0x2F, 0x0100, N | Z, 0x3104},
        {"LBGT with N and V", 0x3000, 0x2E, 0x0100, N | V, 0x3104},
        {"LBRN", 0x3000, 0x21, 0x0100, 0, 0x3004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_machine();
        cpu.CC = c.cc;
        EXPECT_EQ(step_at(c.address, {0x10, c.second, static_cast<uint8_t>(c.offset >> 8), static_cast<uint8_t>(c.offset)}),
                  0);
        EXPECT_EQ(cpu.PC.w, c.pc);
    }
}

TEST_F(CpuPrefixed, LbrnDoesNotReadItsOffset)
{
    arm_read_probe();
    cpu.CC = 0xFF;
    EXPECT_EQ(step_at(read_probe - 2, {0x10, 0x21, 0x00, 0x00}), 0);
    EXPECT_EQ(cpu.PC.w, read_probe + 2);
    EXPECT_FALSE(read_probe_hit());
    EXPECT_EQ(cpu.CC, 0xFF);
}

// ---------------------------------------------------------------------------------
// Compares, loads and stores in every mode.
// ---------------------------------------------------------------------------------

namespace {

// The order matters: mode_row() turns each value into the distance between opcode rows.
enum class OperandMode { immediate, direct, indexed, extended };
constexpr OperandMode all_modes[] = {OperandMode::immediate, OperandMode::direct, OperandMode::indexed, OperandMode::extended};
const char* mode_name(OperandMode m)
{
    switch (m) {
    case OperandMode::immediate: return "immediate";
    case OperandMode::direct: return "direct";
    case OperandMode::indexed: return "indexed";
    default: return "extended";
    }
}

// Operands: direct 0x6090 (DP = 0x60), indexed ,X with X = 0x4000, extended 0x4567.
uint16_t operand_address(OperandMode m)
{
    // Immediate has no operand address and would fall into the default, but place() returns before
    // asking for one and the store test leaves that mode out.
    switch (m) {
    case OperandMode::direct: return 0x6090;
    case OperandMode::indexed: return 0x4000;
    default: return 0x4567;
    }
}

// Writes the instruction at 0x3000 with its operand, sets DP, X and PC to suit, and returns the
// address just after the instruction. Call it after reset_machine(). It leaves CC and the register
// under test to the caller. For LDY extended it writes 0x10 0xBE 0x45 0x67, puts the word at
// 0x4567 and returns 0x3004.
uint16_t place(uint8_t prefix, uint8_t second, OperandMode m, uint16_t word)
{
    cpu.DP = 0x60;
    cpu.X.w = 0x4000;
    cpu.PC.w = at;
    const uint8_t hi = static_cast<uint8_t>(word >> 8), lo = static_cast<uint8_t>(word);
    switch (m) {
    case OperandMode::immediate: poke(at, {prefix, second, hi, lo}); return at + 4;
    case OperandMode::direct: poke(at, {prefix, second, 0x90}); break;
    case OperandMode::indexed: poke(at, {prefix, second, 0x84}); break;
    case OperandMode::extended: poke(at, {prefix, second, 0x45, 0x67}); break;
    }
    // For compares and loads this is the operand; for stores it is the old content to be
    // overwritten.
    poke_word(operand_address(m), word);
    return m == OperandMode::extended ? at + 4 : at + 3;
}

// Immediate gives 0x00, direct 0x10, indexed 0x20 and extended 0x30, so CMPD goes from 0x83
// through 0x93 and 0xA3 to 0xB3.
uint8_t mode_row(OperandMode m) { return static_cast<uint8_t>(static_cast<int>(m) << 4); }

}  // namespace

TEST_F(CpuPrefixed, CompareAndLoadInEveryMode)
{
    struct Case {
        uint8_t prefix, immediate_second;
        const char* name;
        // Points into the global cpu, so one loop can load and check D, Y, U or S.
        uint16_t* reg;
        uint16_t in, out;
        uint8_t cc_out;
    };
    // m16 = 0x3A01, CC = E I H C on entry. The compares see 0x3A00 - 0x3A01: N and C.
    const Case cases[] = {
        {0x10, 0x83, "CMPD", &cpu.D.w, 0x3A00, 0x3A00, E | I | H | N | C},
        {0x10, 0x8C, "CMPY", &cpu.Y.w, 0x3A00, 0x3A00, E | I | H | N | C},
        {0x11, 0x83, "CMPU", &cpu.U.w, 0x3A00, 0x3A00, E | I | H | N | C},
        {0x11, 0x8C, "CMPS", &cpu.S.w, 0x3A00, 0x3A00, E | I | H | N | C},
        {0x10, 0x8E, "LDY", &cpu.Y.w, 0xFFFF, 0x3A01, E | I | H | C},
        {0x10, 0xCE, "LDS", &cpu.S.w, 0xFFFF, 0x3A01, E | I | H | C},
    };
    for (const Case& c : cases)
        for (OperandMode m : all_modes) {
            const uint8_t second = static_cast<uint8_t>(c.immediate_second + mode_row(m));
            SCOPED_TRACE(testing::Message() << c.name << " " << mode_name(m) << std::hex << " (0x" << int(c.prefix)
                                            << " 0x" << int(second) << ")");
            reset_machine();
            const uint16_t next = place(c.prefix, second, m, 0x3A01);
            *c.reg = c.in;
            // Taken after place() and the register load. Only PC, CC and the target register are
            // replaced in the copy, so a change to any other register fails the comparison.
            const Registers before = registers();
            // C is set on entry, so its presence after LDY and LDS shows that a load keeps it.
            cpu.CC = E | I | H | C;
            EXPECT_EQ(cpu_step(), 0);
            Registers expected = before;
            expected.PC = next;
            expected.CC = c.cc_out;
            // The snapshot holds D as two fields, so the expected word is split with A as the high
            // byte.
            if (c.reg == &cpu.D.w) {
                expected.A = static_cast<uint8_t>(c.out >> 8);
                expected.B = static_cast<uint8_t>(c.out);
            } else if (c.reg == &cpu.Y.w) {
                expected.Y = c.out;
            } else if (c.reg == &cpu.U.w) {
                expected.U = c.out;
            } else {
                expected.S = c.out;
            }
            EXPECT_EQ(registers(), expected);
        }
}

TEST_F(CpuPrefixed, LdsImmediateSetsNFromBit15)
{
    // Z and V must be cleared and C kept. The low byte of 0x8000 is zero, so flags taken from that
    // byte alone would wrongly leave Z set.
    cpu.CC = Z | V | C;
    EXPECT_EQ(step_at(at, {0x10, 0xCE, 0x80, 0x00}), 0);
    EXPECT_EQ(cpu.S.w, 0x8000);
    EXPECT_EQ(cpu.CC, N | C);
}

TEST_F(CpuPrefixed, StoresInEveryMemoryMode)
{
    struct Case {
        uint8_t direct_second;
        const char* name;
        uint16_t* reg;
        uint16_t value;
        uint8_t cc_out;  // from V C
    };
    // 0x0100 has a zero low byte and must not set Z, which shows that both bytes are tested. V is
    // set on entry and expected clear in each case, while C stays.
    const Case cases[] = {
        {0x9F, "STY", &cpu.Y.w, 0x8001, N | C},
        {0x9F, "STY", &cpu.Y.w, 0x0000, Z | C},
        {0xDF, "STS", &cpu.S.w, 0x8001, N | C},
        {0xDF, "STS", &cpu.S.w, 0x0100, C},
    };
    for (const Case& c : cases)
        for (OperandMode m : {OperandMode::direct, OperandMode::indexed, OperandMode::extended}) {
            // The table holds the direct opcode, which already includes one row, so 0x10 is taken
            // off again: 0x9F stays 0x9F for direct and becomes 0xAF for indexed and 0xBF for
            // extended.
            const uint8_t second = static_cast<uint8_t>(c.direct_second + mode_row(m) - 0x10);
            SCOPED_TRACE(testing::Message() << c.name << " " << mode_name(m) << std::hex << " 0x" << c.value);
            reset_machine();
            // 0xA5A5 differs from every stored value, so even the store of 0x0000 has to change
            // memory to pass.
            const uint16_t next = place(0x10, second, m, 0xA5A5);
            *c.reg = c.value;
            cpu.CC = V | C;
            EXPECT_EQ(cpu_step(), 0);
            EXPECT_EQ(peek_word(operand_address(m)), c.value);
            EXPECT_EQ(cpu.CC, c.cc_out);
            EXPECT_EQ(cpu.PC.w, next);
        }
}

// The register's value is taken before the address; N and Z come from it afterwards.
TEST_F(CpuPrefixed, StoreOfTheIndexRegisterItselfStoresTheOldValue)
{
    struct Case {
        const char* name;
        uint8_t second, postbyte;
        uint16_t* reg;
        uint16_t before, stored_at, after;
        uint8_t cc_out;
    };
    // In the second case Y = 0x7FFE is stored at 0x7FFE and then steps to 0x8000; N is expected
    // although the stored word is positive, so the flags follow the new Y. With ,--Y, Y = 2 drops
    // to 0 before the store: the word 2 goes to address 0 and Z is set.
    const Case cases[] = {
        {"STY ,Y++", 0xAF, 0xA1, &cpu.Y.w, 0x3000, 0x3000, 0x3002, 0},
        {"STY ,Y++ (new Y negative)", 0xAF, 0xA1, &cpu.Y.w, 0x7FFE, 0x7FFE, 0x8000, N},
        {"STY ,--Y (new Y zero)", 0xAF, 0xA3, &cpu.Y.w, 0x0002, 0x0000, 0x0000, Z},
        {"STS ,S++", 0xEF, 0xE1, &cpu.S.w, 0x7FFE, 0x7FFE, 0x8000, N},
        {"STS ,--S", 0xEF, 0xE3, &cpu.S.w, 0x0002, 0x0000, 0x0000, Z},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_machine();
        *c.reg = c.before;
        cpu.CC = V | C;
        // Run from 0x4100 because the first case stores at 0x3000, where the other tests keep
        // their code.
        EXPECT_EQ(step_at(0x4100, {0x10, c.second, c.postbyte}), 0);
        EXPECT_EQ(peek_word(c.stored_at), c.before);
        EXPECT_EQ(*c.reg, c.after);
        // The table leaves out C, which a store keeps; V was set on entry and must be gone.
        EXPECT_EQ(cpu.CC, c.cc_out | C);
    }
}
