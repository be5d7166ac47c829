// Short and long branches, subroutine calls, jumps and RTS.
#include "cpu_fixture.h"

using namespace cpu_test;

namespace {

class CpuBranch : public CpuFixture {};

constexpr uint16_t at = 0x3000;

}  // namespace

// The sixteen short branches after CMPA, for pairs of values around the signed and
// unsigned limits, with E, F, H and I varied alongside: each is taken exactly when the
// comparison it stands for holds. A taken branch adds the offset to the address after
// it; a branch never changes CC.
TEST_F(CpuBranch, ShortBranchesAfterACompareFollowTheComparison)
{
    for (unsigned n = 0; n < 16; ++n)
        for (uint8_t r : compare_values)
            for (uint8_t m : compare_values) {
                const uint8_t offset = (r ^ m) & 1 ? 0x10 : 0xF0;
                const uint8_t high_flags = static_cast<uint8_t>((n * 0x70 + r * 0x30 + m) & 0xF0);
                SCOPED_TRACE(testing::Message() << std::hex << "CMPA with A 0x" << int(r) << " #0x" << int(m)
                                                << ", then opcode 0x2" << n);
                reset_machine();
                cpu.CC = high_flags;
                cpu.D.hi = r;
                poke(at, {0x81, m, static_cast<uint8_t>(0x20 + n), offset});  // CMPA #m; Bcc
                cpu.PC.w = at;
                EXPECT_EQ(cpu_step(), 0);
                const uint8_t cc = cpu.CC;
                EXPECT_EQ(cc & 0xF0, high_flags);
                EXPECT_EQ(cpu_step(), 0);
                const uint16_t target = static_cast<uint16_t>(at + 4 + static_cast<int8_t>(offset));
                EXPECT_EQ(cpu.PC.w, taken_after_compare(n, r, m) ? target : at + 4);
                EXPECT_EQ(cpu.CC, cc);
            }
}

// Odd conditions are the negations of the even ones before them.
TEST_F(CpuBranch, OddConditionsAreTheComplementsOfTheEvenOnes)
{
    for (unsigned n = 2; n < 16; n += 2)
        for (unsigned flags = 0; flags < 16; ++flags) {
            SCOPED_TRACE(testing::Message() << std::hex << "opcodes 0x2" << n << "/0x2" << n + 1 << " CC 0x" << flags);
            bool taken[2];
            for (unsigned k = 0; k < 2; ++k) {
                reset_machine();
                cpu.CC = static_cast<uint8_t>(flags);
                step_at(at, {static_cast<uint8_t>(0x20 + n + k), 0x40});
                taken[k] = cpu.PC.w != at + 2;
            }
            EXPECT_NE(taken[0], taken[1]);
        }
}

// The signed and unsigned comparisons, flag combination by flag combination.
TEST_F(CpuBranch, ComparisonBranchExamples)
{
    struct Case {
        const char* name;
        uint8_t opcode;
        uint8_t cc;
        bool taken;
    };
    const Case cases[] = {
        {"BLE 0,0,1", 0x2F, V, true},          {"BLE 0,1,0", 0x2F, Z, true},
        {"BLE 0,1,1", 0x2F, Z | V, true},      {"BLE 1,0,0", 0x2F, N, true},
        {"BLE 1,1,0", 0x2F, N | Z, true},      {"BLE 1,1,1", 0x2F, N | Z | V, true},
        {"BLE 0,0,0", 0x2F, 0, false},         {"BLE 1,0,1", 0x2F, N | V, false},
        {"BGT 0,0,0", 0x2E, 0, true},          {"BGT 1,0,1", 0x2E, N | V, true},
        {"BGT 0,1,0", 0x2E, Z, false},         {"BGT 1,1,1", 0x2E, N | Z | V, false},
        {"BGE N=V=0", 0x2C, 0, true},          {"BGE N=V=1", 0x2C, N | V, true},
        {"BGE N only", 0x2C, N, false},        {"BLT V only", 0x2D, V, true},
        {"BLT N only", 0x2D, N, true},         {"BLT N=V=1", 0x2D, N | V, false},
        {"BLS C and Z", 0x23, C | Z, true},    {"BLS C", 0x23, C, true},
        {"BLS Z", 0x23, Z, true},              {"BLS neither", 0x23, 0, false},
        {"BHI neither", 0x22, 0, true},        {"BHI C", 0x22, C, false},
        {"BHI Z", 0x22, Z, false},             {"BHI C and Z", 0x22, C | Z, false},
        // Flags that a condition does not test leave it alone, in combinations that no
        // compare leaves.
        {"BGE Z, N=V=0", 0x2C, Z, true},       {"BGE Z and N", 0x2C, Z | N, false},
        {"BLT Z and V", 0x2D, Z | V, true},    {"BLT Z, N=V=1", 0x2D, Z | N | V, false},
        {"BHI N and V", 0x22, N | V, true},    {"BLS N and V", 0x23, N | V, false},
        {"BGT C", 0x2E, C, true},              {"BLE C", 0x2F, C, false},
        {"BCC N Z V", 0x24, N | Z | V, true},  {"BCC C", 0x24, C, false},
        {"BCS C", 0x25, C, true},              {"BCS N Z V", 0x25, N | Z | V, false},
        {"BNE N V C", 0x26, N | V | C, true},  {"BNE Z", 0x26, Z, false},
        {"BEQ Z", 0x27, Z, true},              {"BEQ N V C", 0x27, N | V | C, false},
        {"BVC N Z C", 0x28, N | Z | C, true},  {"BVC V", 0x28, V, false},
        {"BVS V", 0x29, V, true},              {"BVS N Z C", 0x29, N | Z | C, false},
        {"BPL Z V C", 0x2A, Z | V | C, true},  {"BPL N", 0x2A, N, false},
        {"BMI N", 0x2B, N, true},              {"BMI Z V C", 0x2B, Z | V | C, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_machine();
        cpu.CC = c.cc;
        EXPECT_EQ(step_at(at, {c.opcode, 0x20}), 0);
        EXPECT_EQ(cpu.PC.w, c.taken ? at + 0x22 : at + 2);
    }
}

// A branch not taken skips its offset byte without reading it; so do BRN and its
// alias 0x01, whatever the flags. A first step elsewhere tells which flags leave the
// branch untaken.
TEST_F(CpuBranch, BranchNotTakenDoesNotReadItsOffset)
{
    for (unsigned opcode = 0x00; opcode < 0x30; ++opcode) {
        if (opcode != 0x01 && opcode < 0x21)
            continue;
        for (unsigned flags = 0; flags < 16; ++flags) {
            reset_machine();
            cpu.CC = static_cast<uint8_t>(flags);
            step_at(at, {static_cast<uint8_t>(opcode), 0x40});
            if (cpu.PC.w != at + 2)
                continue;
            SCOPED_TRACE(testing::Message() << std::hex << "opcode 0x" << opcode << " CC 0x" << flags);
            reset_machine();
            arm_read_probe();
            cpu.CC = static_cast<uint8_t>(flags);
            // The offset byte is the read probe.
            EXPECT_EQ(step_at(read_probe - 1, {static_cast<uint8_t>(opcode), 0x00}), 0);
            EXPECT_EQ(cpu.PC.w, read_probe + 1);
            EXPECT_FALSE(read_probe_hit());
            EXPECT_EQ(cpu.CC, flags);
        }
    }
}

// 0x01 is BRN whatever the flags.
TEST_F(CpuBranch, Opcode01IsBrn)
{
    for (unsigned flags = 0; flags < 256; ++flags) {
        reset_machine();
        cpu.CC = static_cast<uint8_t>(flags);
        EXPECT_EQ(step_at(at, {0x01, 0x40}), 0);
        EXPECT_EQ(cpu.PC.w, at + 2) << "CC 0x" << std::hex << flags;
        EXPECT_EQ(cpu.CC, flags);
    }
}

TEST_F(CpuBranch, ShortBranchTargets)
{
    EXPECT_EQ(step_at(at, {0x20, 0xFE}), 0);  // BRA to itself
    EXPECT_EQ(cpu.PC.w, at);

    EXPECT_EQ(step_at(at, {0x20, 0x80}), 0);  // furthest back
    EXPECT_EQ(cpu.PC.w, at + 2 - 128);

    EXPECT_EQ(step_at(at, {0x20, 0x7F}), 0);  // furthest forward
    EXPECT_EQ(cpu.PC.w, at + 2 + 127);

    EXPECT_EQ(step_at(0xFFF0, {0x20, 0x7F}), 0);  // wraps past 0xFFFF
    EXPECT_EQ(cpu.PC.w, 0x0071);
}

// ---------------------------------------------------------------------------------
// Long branch, subroutine calls, jumps, return.
// ---------------------------------------------------------------------------------

TEST_F(CpuBranch, LongBranchAlways)
{
    struct Case {
        uint16_t address, offset, pc;
    };
    for (const Case& c : {Case{0x3000, 0x0100, 0x3103}, Case{0x3000, 0xFFFD, 0x3000}, Case{0x3000, 0xE000, 0x1003},
                          Case{0xF000, 0x2000, 0x1003}}) {
        SCOPED_TRACE(testing::Message() << std::hex << "LBRA at 0x" << c.address << " offset 0x" << c.offset);
        reset_machine();
        cpu.CC = 0xFF;
        EXPECT_EQ(step_at(c.address, {0x16, static_cast<uint8_t>(c.offset >> 8), static_cast<uint8_t>(c.offset)}), 0);
        EXPECT_EQ(cpu.PC.w, c.pc);
        EXPECT_EQ(cpu.CC, 0xFF);
    }
}

// Every call pushes the address of the byte after the whole instruction, high byte at
// the lower address, and leaves CC alone.
TEST_F(CpuBranch, SubroutineCallsPushTheReturnAddress)
{
    struct Case {
        const char* name;
        std::initializer_list<uint8_t> code;
        uint16_t target;
    };
    const Case cases[] = {
        {"BSR +0x10", {0x8D, 0x10}, at + 0x12},
        {"BSR -0x10", {0x8D, 0xF0}, at + 2 - 0x10},
        {"LBSR +0x0100", {0x17, 0x01, 0x00}, at + 0x103},
        {"LBSR -3", {0x17, 0xFF, 0xFD}, at},
        {"JSR direct", {0x9D, 0x42}, 0x6142},
        {"JSR indexed 8-bit offset", {0xAD, 0x88, 0x10}, 0x4010},
        {"JSR indexed 16-bit offset", {0xAD, 0x89, 0x01, 0x00}, 0x4100},
        {"JSR indirect", {0xAD, 0x94}, 0x7654},
        {"JSR extended", {0xBD, 0x45, 0x67}, 0x4567},
    };
    for (const Case& c : cases)
        for (uint8_t cc : {0x00, 0xFF}) {
            SCOPED_TRACE(testing::Message() << c.name << " CC 0x" << std::hex << int(cc));
            reset_machine();
            cpu.DP = 0x61;
            cpu.X.w = 0x4000;
            poke_word(0x4000, 0x7654);
            cpu.S.w = 0x8000;
            cpu.CC = cc;
            EXPECT_EQ(step_at(at, c.code), 0);
            EXPECT_EQ(cpu.PC.w, c.target);
            EXPECT_EQ(cpu.S.w, 0x7FFE);
            EXPECT_EQ(peek_word(0x7FFE), at + c.code.size());
            EXPECT_EQ(cpu.CC, cc);
        }
}

// BSR pushes first and reads its offset afterwards. With S just above the offset
// byte, the push overwrites it with the high byte of the return address, and that is
// the offset the branch uses.
TEST_F(CpuBranch, BsrReadsItsOffsetAfterPushing)
{
    cpu.S.w = at + 3;
    EXPECT_EQ(step_at(at, {0x8D, 0x10}), 0);
    EXPECT_EQ(peek(at + 1), 0x30);  // high byte of the return address 0x3002
    EXPECT_EQ(peek(at + 2), 0x02);
    EXPECT_EQ(cpu.S.w, at + 1);
    EXPECT_EQ(cpu.PC.w, at + 2 + 0x30);
}

// JSR ,S++: the target is the old S, and the return address goes below the
// incremented S.
TEST_F(CpuBranch, JsrThroughAutoIncrementedS)
{
    cpu.S.w = 0x8000;
    EXPECT_EQ(step_at(at, {0xAD, 0xE1}), 0);
    EXPECT_EQ(cpu.PC.w, 0x8000);
    EXPECT_EQ(cpu.S.w, 0x8000);
    EXPECT_EQ(peek_word(0x8000), at + 2);
}

TEST_F(CpuBranch, Jumps)
{
    struct Case {
        const char* name;
        std::initializer_list<uint8_t> code;
        uint16_t target;
    };
    const Case cases[] = {
        {"JMP direct", {0x0E, 0x42}, 0x6142},
        {"JMP indexed", {0x6E, 0x84}, 0x4000},
        {"JMP indexed with offset", {0x6E, 0x1F}, 0x3FFF},
        {"JMP indexed indirect", {0x6E, 0x94}, 0x7654},
        {"JMP extended", {0x7E, 0x45, 0x67}, 0x4567},
    };
    for (const Case& c : cases)
        for (uint8_t cc : {0x00, 0xFF}) {
            SCOPED_TRACE(testing::Message() << c.name << " CC 0x" << std::hex << int(cc));
            reset_machine();
            cpu.DP = 0x61;
            cpu.X.w = 0x4000;
            poke_word(0x4000, 0x7654);
            cpu.S.w = 0x8000;
            cpu.CC = cc;
            EXPECT_EQ(step_at(at, c.code), 0);
            EXPECT_EQ(cpu.PC.w, c.target);
            EXPECT_EQ(cpu.S.w, 0x8000);
            EXPECT_EQ(cpu.CC, cc);
        }
}

TEST_F(CpuBranch, RtsReturnsBehindTheCall)
{
    cpu.S.w = 0x8000;
    cpu.CC = 0xA5;
    poke(0x3010, 0x39);  // RTS
    EXPECT_EQ(step_at(at, {0x8D, 0x0E}), 0);  // BSR to 0x3010
    EXPECT_EQ(cpu.PC.w, 0x3010);
    EXPECT_EQ(cpu_step(), 0);
    EXPECT_EQ(cpu.PC.w, at + 2);
    EXPECT_EQ(cpu.S.w, 0x8000);
    EXPECT_EQ(cpu.CC, 0xA5);

    poke(0x7000, {0x12, 0x34});
    cpu.S.w = 0x7000;
    EXPECT_EQ(step_at(at, {0x39}), 0);
    EXPECT_EQ(cpu.PC.w, 0x1234);
    EXPECT_EQ(cpu.S.w, 0x7002);
}
