// The assembler and the emulator's processor agree: for every instruction of the table
// in each of its addressing modes, cpu_step executes the assembled bytes as one
// instruction of exactly that length, and the operand reaches what the source names.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "asm_fixture.h"
#include "cpu_fixture.h"

namespace {

using namespace cpu_test;

constexpr uint16_t code_address = 0x3000;

// Registers that keep every effective address below in RAM, away from the code.
Registers start_registers()
{
    Registers r{};
    r.A = 0x00;
    r.B = 0x10;
    r.DP = 0x20;
    r.CC = I | F;  // SWI's stacking aside, nothing interrupts
    r.X = 0x4000;
    r.Y = 0x4100;
    r.U = 0x4200;
    r.S = 0x4400;
    r.PC = code_address;
    return r;
}

// The memory behind every pointer an indirect mode reads: 0x5050 everywhere.
void fill_ram()
{
    std::fill(machine.ram + 0x2000, machine.ram + 0xA000, 0x50);
}

std::vector<uint8_t> assemble_at_code(const std::string& line)
{
    AsmRun run = assemble_text("        ORG $3000\n        SETDP $20\n        " + line + "\n");
    EXPECT_TRUE(run.ok) << line << ": " << run.errors;
    return run.assembly.bytes;
}

class RoundTrip : public CpuFixture {
protected:
    // Assembles the line at 0x3000 and executes it once; the number of bytes.
    int run_line(const std::string& line, const Registers& registers = start_registers(),
                 const std::function<void()>& prepare = {})
    {
        fill_ram();
        if (prepare)
            prepare();
        std::vector<uint8_t> bytes = assemble_at_code(line);
        for (size_t i = 0; i < bytes.size(); ++i)
            poke(static_cast<uint16_t>(code_address + i), bytes[i]);
        set_registers(registers);
        EXPECT_EQ(cpu_step(), step_executed) << line;
        return static_cast<int>(bytes.size());
    }
};

const char* const indexed_operands[] = {
    ",X",      "0,Y",      "5,U",      "-16,S",   "100,X",    "-100,Y",   "1000,U",   "-1000,S",
    "<5,X",    ">5,Y",     "A,X",      "B,Y",     "D,U",      ",X+",      ",Y++",     ",-U",
    ",--S",    "[,X]",     "[10,Y]",   "[300,U]", "[A,S]",    "[B,X]",    "[D,Y]",    "[,U++]",
    "[,--X]",  "[$4000]",  "*,PCR",    "$4000,PCR", ">*,PCR", "[*,PCR]",  "[$4000,PCR]", "5,PC",
    "300,PC",
};

// Instructions whose very purpose is to move PC elsewhere.
bool jumps(const InstructionEntry& entry)
{
    static const std::set<std::string> names = {"JMP", "JSR", "RTS", "RTI", "SWI", "SWI2", "SWI3"};
    return names.count(entry.mnemonic) > 0 || entry.kind == OperandKind::short_branch ||
           entry.kind == OperandKind::long_branch;
}

TEST_F(RoundTrip, EveryInstructionInEveryModeHasTheLengthTheProcessorSteps)
{
    int checked = 0;
    for (const InstructionEntry* entry = instruction_table_begin(); entry != instruction_table_end(); ++entry) {
        std::string m = entry->mnemonic;
        std::vector<std::string> operands;
        switch (entry->kind) {
        case OperandKind::inherent: operands = {""}; break;
        case OperandKind::short_branch:
        case OperandKind::long_branch: operands = {"*+100"}; break;
        case OperandKind::register_pair: operands = {"A,B", "X,Y", "D,U", "CC,DP"}; break;
        case OperandKind::register_list: operands = {"A", "CC,A,B,DP,X,Y", m.back() == 'S' ? "U" : "S"}; break;
        default:
            if (entry->inherent_or_immediate != no_opcode)
                operands.push_back(entry->kind == OperandKind::word_operand ? "#$1234" : "#$12");
            if (entry->direct != no_opcode)
                operands.push_back("<$40");
            if (entry->extended != no_opcode)
                operands.push_back("$4800");
            if (entry->indexed != no_opcode)
                operands.insert(operands.end(), std::begin(indexed_operands), std::end(indexed_operands));
        }
        for (const std::string& operand : operands) {
            std::string line = m + " " + operand;
            int length = run_line(line);
            EXPECT_GE(length, 1) << line;
            if (!jumps(*entry)) {
                EXPECT_EQ(cpu.PC.w, code_address + length) << line;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}

// LEAX takes the effective address itself: each indexed form, worked out by hand
// from X=4000 Y=4100 U=4200 S=4400 A=00 B=10, 0x5050 behind every pointer in RAM and
// the instruction's own bytes behind [*,PCR].
TEST_F(RoundTrip, IndexedFormsReachTheAddressTheSourceNames)
{
    struct Case {
        const char* operand;
        uint16_t address;
    };
    const Case cases[] = {
        {",X", 0x4000},      {"0,Y", 0x4100},       {"5,U", 0x4205},       {"-16,S", 0x43F0},
        {"15,X", 0x400F},    {"100,X", 0x4064},     {"-100,Y", 0x409C},    {"1000,U", 0x45E8},
        {"-1000,S", 0x4018}, {"$C000,X", 0x0000},   {"<5,X", 0x4005},      {">5,Y", 0x4105},
        {"A,X", 0x4000},     {"B,Y", 0x4110},       {"D,U", 0x4210},       {",X+", 0x4000},
        {",Y++", 0x4100},    {",-U", 0x41FF},       {",--S", 0x43FE},      {"[,X]", 0x5050},
        {"[10,Y]", 0x5050},  {"[$4000]", 0x5050},   {"*,PCR", 0x3000},     {"$4000,PCR", 0x4000},
        {"$2F80,PCR", 0x2F80}, {">*,PCR", 0x3000}, {"[*,PCR]", 0x309C},   {"5,PC", 0x3008},
        {"300,PC", 0x3130},
    };
    for (const Case& c : cases) {
        std::string line = std::string("LEAX ") + c.operand;
        run_line(line);
        EXPECT_EQ(cpu.X.w, c.address) << line;
    }
}

TEST_F(RoundTrip, LoadsAndStoresMoveTheNamedValue)
{
    Registers r = start_registers();
    run_line("LDA #$9A", r);
    EXPECT_EQ(cpu.D.hi, 0x9A);
    run_line("LDD #$1234", r);
    EXPECT_EQ(cpu.D.w, 0x1234);
    run_line("LDY <$2040", r, [] { poke_word(0x2040, 0xBEEF); });  // SETDP $20
    EXPECT_EQ(cpu.Y.w, 0xBEEF);
    run_line("LDS $4800", r, [] { poke_word(0x4800, 0xCAFE); });
    EXPECT_EQ(cpu.S.w, 0xCAFE);
    r.A = r.B = 0;
    r.U = 0x7654;
    run_line("STU -2,X", r);
    EXPECT_EQ(peek_word(0x3FFE), 0x7654);
    run_line("STU [$4000]", r);
    EXPECT_EQ(peek_word(0x5050), 0x7654);
    run_line("CMPU #$7654", r);
    EXPECT_TRUE(cpu.CC & Z);
}

// Whether a conditional branch is taken under CC, by its mnemonic (a long branch by
// the short one's), as the 6809 datasheet defines the conditions.
bool taken_by_mnemonic(std::string m, uint8_t cc)
{
    if (m.size() == 4 && m[0] == 'L')
        m = m.substr(1);
    const bool n = cc & N, z = cc & Z, v = cc & V, c = cc & C;
    if (m == "BHI") return !c && !z;
    if (m == "BLS") return c || z;
    if (m == "BCC" || m == "BHS") return !c;
    if (m == "BCS" || m == "BLO") return c;
    if (m == "BNE") return !z;
    if (m == "BEQ") return z;
    if (m == "BVC") return !v;
    if (m == "BVS") return v;
    if (m == "BPL") return !n;
    if (m == "BMI") return n;
    if (m == "BGE") return n == v;
    if (m == "BLT") return n != v;
    if (m == "BGT") return !z && n == v;
    if (m == "BLE") return z || n != v;
    ADD_FAILURE() << "no condition for " << m;
    return false;
}

// Every branch goes to its target exactly when its condition holds, on every
// combination of N, Z, V and C.
TEST_F(RoundTrip, BranchesGoWhereTheirConditionSays)
{
    for (const InstructionEntry* entry = instruction_table_begin(); entry != instruction_table_end(); ++entry) {
        if (entry->kind != OperandKind::short_branch && entry->kind != OperandKind::long_branch)
            continue;
        std::string m = entry->mnemonic;
        bool subroutine = m == "BSR" || m == "LBSR";
        bool always = m == "BRA" || m == "LBRA" || subroutine;
        for (int flags = 0; flags < 16; ++flags) {
            Registers r = start_registers();
            r.CC = static_cast<uint8_t>(I | F | flags);
            int length = run_line(m + " $3050", r);
            bool taken = always || (m != "LBRN" && m != "BRN" && taken_by_mnemonic(m, r.CC));
            EXPECT_EQ(cpu.PC.w, taken ? 0x3050 : code_address + length) << m << " CC=" << flags;
            if (subroutine) {
                EXPECT_EQ(peek_word(cpu.S.w), code_address + length) << m;
            }
        }
    }
}

TEST_F(RoundTrip, JumpsAndCallsReachTheirTarget)
{
    run_line("JMP $4321");
    EXPECT_EQ(cpu.PC.w, 0x4321);
    run_line("JMP [,X]");
    EXPECT_EQ(cpu.PC.w, 0x5050);
    run_line("JSR 2,Y");
    EXPECT_EQ(cpu.PC.w, 0x4102);
    EXPECT_EQ(peek_word(cpu.S.w), code_address + 2);
    run_line("JSR <$80");
    EXPECT_EQ(cpu.PC.w, 0x2080);
}

// TFR copies the first register into the second, EXG swaps them, for every pair of
// the same size; PSHS and PULS move exactly the listed registers.
TEST_F(RoundTrip, RegisterPairsAndListsActOnTheNamedRegisters)
{
    const char* words[] = {"D", "X", "Y", "U", "S"};
    const char* bytes[] = {"A", "B", "CC", "DP"};
    auto read = [](const std::string& name) -> int {
        if (name == "D") return cpu.D.w;
        if (name == "X") return cpu.X.w;
        if (name == "Y") return cpu.Y.w;
        if (name == "U") return cpu.U.w;
        if (name == "S") return cpu.S.w;
        if (name == "A") return cpu.D.hi;
        if (name == "B") return cpu.D.lo;
        if (name == "CC") return cpu.CC;
        return cpu.DP;
    };
    Registers r{0x11, 0x22, 0x33, 0x44, 0x5555, 0x6666, 0x7777, 0x8888, code_address};
    auto check_pairs = [&](const auto& names) {
        for (const char* from : names) {
            for (const char* to : names) {
                set_registers(r);
                int before_from = read(from), before_to = read(to);
                run_line(std::string("TFR ") + from + "," + to, r);
                EXPECT_EQ(read(to), before_from) << "TFR " << from << "," << to;
                run_line(std::string("EXG ") + from + "," + to, r);
                EXPECT_EQ(read(to), before_from) << "EXG " << from << "," << to;
                EXPECT_EQ(read(from), before_to) << "EXG " << from << "," << to;
            }
        }
    };
    check_pairs(words);
    check_pairs(bytes);
    r.X = 0x4000;
    r.CC = I | F;
    run_line("TFR X,PC", r);
    EXPECT_EQ(cpu.PC.w, 0x4000);

    r.S = 0x4400;
    run_line("PSHS CC,A,B,DP,X,Y,U,PC", r);
    EXPECT_EQ(cpu.S.w, 0x4400 - 12);
    EXPECT_EQ(peek_word(0x4400 - 2), code_address + 2);  // PC goes first
    run_line("PSHS A,X", r);
    EXPECT_EQ(cpu.S.w, 0x4400 - 3);
    EXPECT_EQ(peek(0x4400 - 3), 0x11);
    EXPECT_EQ(peek_word(0x4400 - 2), 0x4000);
    r.U = 0x4200;
    run_line("PULU D,S", r);
    EXPECT_EQ(cpu.U.w, 0x4204);
    EXPECT_EQ(cpu.D.w, 0x5050);
    EXPECT_EQ(cpu.S.w, 0x5050);
}

}  // namespace
