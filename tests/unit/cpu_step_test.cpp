// The instruction step over the unprefixed opcode map: result codes, PC advance,
// operand routing by addressing mode, memory traffic and the register instructions.
#include "cpu_fixture.h"

#include <cstring>
#include <memory>
#include <random>

#include "cpu/stack.h"

using namespace cpu_test;

namespace {

class CpuStep : public CpuFixture {};

// ---------------------------------------------------------------------------------
// The whole page-1 map from one fixed set-up. The opcode sits at 0x3000 followed by
// 0x84 0x20 0x00 0x00, so:
//   8-bit immediate 0x84; 16-bit immediate 0x8420; direct EA 0x6084 (DP = 0x60);
//   indexed postbyte 0x84 is ,X (X = 0x4000); extended EA 0x8420;
//   short branch offset -124 (target 0x2F86); long offset 0x8420 (target 0xB423);
//   a register-list or EXG/TFR postbyte of 0x84.
// CC = 0, so BRA BHI BCC BNE BVC BPL BGE BGT are taken and their partners are not.
// S = 0x8000 holds 05 56 78; U = 0x7000 holds 00 6A BC; the SWI vector is 0xE000.
// ---------------------------------------------------------------------------------

constexpr uint16_t at = 0x3000;
constexpr uint16_t next1 = at + 1, next2 = at + 2, next3 = at + 3;
constexpr uint16_t branch_target = 0x2F86;
constexpr uint16_t direct_ea = 0x6084;
constexpr uint16_t indexed_ea = 0x4000;
constexpr uint16_t extended_ea = 0x8420;
constexpr uint16_t long_target = 0xB423;
constexpr uint16_t rts_pc = 0x0556;   // word at S
constexpr uint16_t rti_pc = 0x5678;   // CC 0x05 pulled (E clear), then the PC
constexpr uint16_t puls_pc = 0x5678;  // B from 0x8000, then the PC
constexpr uint16_t pulu_pc = 0x6ABC;  // B from 0x7000, then the PC
constexpr uint16_t swi_pc = 0xE000;

struct Outcome {
    int result;  // -1: the opcode itself, nothing executed
    uint16_t pc;
};

constexpr Outcome invalid{-1, next1};
constexpr Outcome o1{0, next1}, o2{0, next2}, o3{0, next3};
constexpr Outcome bt{0, branch_target}, jd{0, direct_ea}, ji{0, indexed_ea}, je{0, extended_ea}, lg{0, long_target};
constexpr Outcome p10{0x1010, next2}, p11{0x1111, next2};
constexpr Outcome xx = invalid;

// clang-format off
constexpr Outcome page_1_map[256] = {
//   x0  x1  x2  x3  x4  x5  x6  x7  x8  x9  xA  xB  xC  xD  xE  xF
    o2, o2, xx, o2, o2, xx, o2, o2, o2, o2, o2, xx, o2, o2, jd, o2,   // 0x: direct RMW, 01 = BRN
    p10,p11,o1, o1, xx, xx, lg, lg, xx, o1, o2, xx, o2, o1, o2, o2,   // 1x
    bt, o2, bt, o2, bt, o2, bt, o2, bt, o2, bt, o2, bt, o2, bt, o2,   // 2x: branches with CC = 0
    o2, o2, o2, o2, o2, {0, puls_pc}, o2, {0, pulu_pc}, xx, {0, rts_pc}, o1, {0, rti_pc}, o2, o1, xx, {0, swi_pc},
    o1, xx, xx, o1, o1, xx, o1, o1, o1, o1, o1, xx, o1, o1, xx, o1,   // 4x: A
    o1, xx, xx, o1, o1, xx, o1, o1, o1, o1, o1, xx, o1, o1, xx, o1,   // 5x: B
    o2, xx, xx, o2, o2, xx, o2, o2, o2, o2, o2, xx, o2, o2, ji, o2,   // 6x: indexed RMW
    o3, xx, xx, o3, o3, xx, o3, o3, o3, o3, o3, xx, o3, o3, je, o3,   // 7x: extended RMW
    o2, o2, o2, o3, o2, o2, o2, xx, o2, o2, o2, o2, o3, bt, o3, xx,   // 8x: A immediate, 8D = BSR
    o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, jd, o2, o2,   // 9x: A direct
    o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, ji, o2, o2,   // Ax: A indexed
    o3, o3, o3, o3, o3, o3, o3, o3, o3, o3, o3, o3, o3, je, o3, o3,   // Bx: A extended
    o2, o2, o2, o3, o2, o2, o2, xx, o2, o2, o2, o2, o3, xx, o3, xx,   // Cx: B immediate
    o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, o2,   // Dx: B direct
    o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, o2, o2,   // Ex: B indexed
    o3, o3, o3, o3, o3, o3, o3, o3, o3, o3, o3, o3, o3, o3, o3, o3,   // Fx: B extended
};
// clang-format on

constexpr uint8_t invalid_opcodes[] = {0x02, 0x05, 0x0B, 0x14, 0x15, 0x18, 0x1B, 0x38, 0x3E, 0x41, 0x42,
                                       0x45, 0x4B, 0x4E, 0x51, 0x52, 0x55, 0x5B, 0x5E, 0x61, 0x62, 0x65,
                                       0x6B, 0x71, 0x72, 0x75, 0x7B, 0x87, 0x8F, 0xC7, 0xCD, 0xCF};

void map_setup(uint8_t opcode)
{
    reset_machine();
    Registers r{};
    r.A = 0x01;
    r.B = 0x02;
    r.DP = 0x60;
    r.CC = 0x00;
    r.X = 0x4000;
    r.Y = 0x5000;
    r.U = 0x7000;
    r.S = 0x8000;
    r.PC = at;
    set_registers(r);
    poke(0x8000, {0x05, 0x56, 0x78});
    poke(0x7000, {0x00, 0x6A, 0xBC});
    poke_word(0xFFFA, swi_pc);
    poke(at, {opcode, 0x84, 0x20, 0x00, 0x00});
}

}  // namespace

TEST_F(CpuStep, EveryPageOneOpcodeGivesItsResultAndPc)
{
    for (int op = 0; op < 256; ++op) {
        SCOPED_TRACE(testing::Message() << "opcode 0x" << std::hex << op);
        map_setup(static_cast<uint8_t>(op));
        const Outcome& want = page_1_map[op];
        const StepResult result = cpu_step();
        EXPECT_EQ(result, want.result < 0 ? op : want.result);
        EXPECT_EQ(cpu.PC.w, want.pc);
    }
}

// An invalid opcode changes nothing but PC: no register, no flag, no memory.
TEST_F(CpuStep, InvalidOpcodesChangeNothingButPc)
{
    auto before = std::make_unique<MachineMemory>();
    for (uint8_t op : invalid_opcodes) {
        SCOPED_TRACE(testing::Message() << "opcode 0x" << std::hex << int(op));
        map_setup(op);
        cpu.CC = 0xFF;
        const Registers regs = registers();
        std::memcpy(before.get(), &machine, sizeof machine);
        EXPECT_EQ(cpu_step(), op);
        Registers expected = regs;
        expected.PC = next1;
        EXPECT_EQ(registers(), expected);
        EXPECT_EQ(std::memcmp(before.get(), &machine, sizeof machine), 0);
    }
}

// The monitor's trap bytes are invalid opcodes followed by RTS: the step returns the
// trap byte with PC on the RTS.
TEST_F(CpuStep, TrapBytesInTheMonitorReturnThemselves)
{
    for (uint8_t trap : {0x41, 0x42, 0x45, 0x51, 0x52}) {
        SCOPED_TRACE(testing::Message() << "trap 0x" << std::hex << int(trap));
        EXPECT_EQ(step_at(0xF168, {trap, 0x39}), trap);
        EXPECT_EQ(cpu.PC.w, 0xF169);
        EXPECT_EQ(cpu_step(), 0);  // the RTS behind it runs next
    }
}

TEST_F(CpuStep, PcWrapsFromTheTopOfMemoryIntoTheOperands)
{
    poke(0x0000, 0x5A);
    EXPECT_EQ(step_at(0xFFFF, {0x86}), 0);  // LDA #: the operand is at 0x0000
    EXPECT_EQ(cpu.D.hi, 0x5A);
    EXPECT_EQ(cpu.PC.w, 0x0001);

    poke(0x0000, {0x12, 0x34});
    EXPECT_EQ(step_at(0xFFFF, {0x8E}), 0);  // LDX #: 0x1234 from 0x0000-0x0001
    EXPECT_EQ(cpu.X.w, 0x1234);
    EXPECT_EQ(cpu.PC.w, 0x0002);

    EXPECT_EQ(step_at(0xFFFF, {0x12}), 0);  // NOP
    EXPECT_EQ(cpu.PC.w, 0x0000);
}

// ---------------------------------------------------------------------------------
// Operand routing: every accumulator operation in every mode.
// ---------------------------------------------------------------------------------

namespace {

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

constexpr uint16_t direct_operand = 0x6090;    // DP = 0x60, byte 0x90
constexpr uint16_t indexed_operand = 0x4000;   // postbyte 0xA4: ,Y with Y = 0x4000
constexpr uint16_t extended_operand = 0x4567;

uint16_t operand_address(OperandMode m)
{
    switch (m) {
    case OperandMode::direct: return direct_operand;
    case OperandMode::indexed: return indexed_operand;
    default: return extended_operand;
    }
}

// Places the instruction at 0x3000 with its operand (8- or 16-bit) where the mode
// finds it, and returns the address of the next instruction.
uint16_t place(uint8_t opcode, OperandMode m, uint16_t operand, bool wide)
{
    cpu.DP = 0x60;
    cpu.Y.w = 0x4000;
    cpu.PC.w = at;
    switch (m) {
    case OperandMode::immediate:
        if (wide)
            poke(at, {opcode, static_cast<uint8_t>(operand >> 8), static_cast<uint8_t>(operand)});
        else
            poke(at, {opcode, static_cast<uint8_t>(operand)});
        return wide ? next3 : next2;
    case OperandMode::direct: poke(at, {opcode, 0x90}); break;
    case OperandMode::indexed: poke(at, {opcode, 0xA4}); break;
    case OperandMode::extended: poke(at, {opcode, 0x45, 0x67}); break;
    }
    if (wide)
        poke_word(operand_address(m), operand);
    else
        poke(operand_address(m), static_cast<uint8_t>(operand));
    return m == OperandMode::extended ? next3 : next2;
}

uint8_t mode_row(OperandMode m) { return static_cast<uint8_t>(static_cast<int>(m) << 4); }

}  // namespace

// r = 0x5C, m = 0x3A and CC = E I H C on entry tell each operation from the others:
// ADD/ADC and SUB/SBC differ by the carry, BIT/CMP leave the register.
TEST_F(CpuStep, AccumulatorOperationsInEveryModeOnBothSides)
{
    struct Case {
        uint8_t nibble;
        const char* name;
        uint8_t r_out, cc_out;
    };
    const Case cases[] = {
        {0x0, "SUB", 0x22, E | I | H},
        {0x1, "CMP", 0x5C, E | I | H},
        {0x2, "SBC", 0x21, E | I | H},
        {0x4, "AND", 0x18, E | I | H | C},
        {0x5, "BIT", 0x5C, E | I | H | C},
        {0x6, "LD", 0x3A, E | I | H | C},
        {0x8, "EOR", 0x66, E | I | H | C},
        {0x9, "ADC", 0x97, E | I | H | N | V},
        {0xA, "OR", 0x7E, E | I | H | C},
        {0xB, "ADD", 0x96, E | I | H | N | V},
    };
    for (const Case& c : cases)
        for (OperandMode m : all_modes)
            for (int side = 0; side < 2; ++side) {
                const uint8_t opcode = static_cast<uint8_t>((side ? 0xC0 : 0x80) + mode_row(m) + c.nibble);
                SCOPED_TRACE(testing::Message() << c.name << (side ? "B " : "A ") << mode_name(m) << " (0x" << std::hex
                                                << int(opcode) << ")");
                reset_machine();
                const uint16_t next = place(opcode, m, 0x3A, false);
                uint8_t& r = side ? cpu.D.lo : cpu.D.hi;
                uint8_t& other = side ? cpu.D.hi : cpu.D.lo;
                r = 0x5C;
                other = 0xEE;
                cpu.CC = E | I | H | C;
                EXPECT_EQ(cpu_step(), 0);
                EXPECT_EQ(r, c.r_out);
                EXPECT_EQ(other, 0xEE);
                EXPECT_EQ(cpu.CC, c.cc_out);
                EXPECT_EQ(cpu.PC.w, next);
            }
}

TEST_F(CpuStep, SixteenBitOperationsInEveryMode)
{
    struct Case {
        uint8_t opcode_base;  // the immediate opcode
        const char* name;
        uint16_t* reg;
        uint16_t in, out;
        uint8_t cc_out;
    };
    // m16 = 0x3A01, CC = E I H C on entry.
    const Case cases[] = {
        {0x83, "SUBD", &cpu.D.w, 0x5C00, 0x21FF, E | I | H},
        {0xC3, "ADDD", &cpu.D.w, 0x5C00, 0x9601, E | I | H | N | V},
        {0x8C, "CMPX", &cpu.X.w, 0x5C00, 0x5C00, E | I | H},
        {0xCC, "LDD", &cpu.D.w, 0xFFFF, 0x3A01, E | I | H | C},
        {0x8E, "LDX", &cpu.X.w, 0xFFFF, 0x3A01, E | I | H | C},
        {0xCE, "LDU", &cpu.U.w, 0xFFFF, 0x3A01, E | I | H | C},
    };
    for (const Case& c : cases)
        for (OperandMode m : all_modes) {
            const uint8_t opcode = static_cast<uint8_t>(c.opcode_base + mode_row(m));
            SCOPED_TRACE(testing::Message() << c.name << " " << mode_name(m) << " (0x" << std::hex << int(opcode) << ")");
            reset_machine();
            const uint16_t next = place(opcode, m, 0x3A01, true);
            *c.reg = c.in;
            cpu.CC = E | I | H | C;
            EXPECT_EQ(cpu_step(), 0);
            EXPECT_EQ(*c.reg, c.out);
            EXPECT_EQ(cpu.CC, c.cc_out);
            EXPECT_EQ(cpu.PC.w, next);
        }
}

TEST_F(CpuStep, StoresInEveryMemoryMode)
{
    struct Case {
        uint8_t opcode_base;  // the direct opcode
        const char* name;
        bool wide;
        uint16_t value;
        uint8_t cc_out;  // from CC = V C on entry
    };
    const Case cases[] = {
        {0x97, "STA", false, 0x80, N | C},
        {0xD7, "STB", false, 0x00, Z | C},
        {0xDD, "STD", true, 0x8001, N | C},
        {0x9F, "STX", true, 0x0000, Z | C},
        {0xDF, "STU", true, 0x7FFF, C},
    };
    for (const Case& c : cases)
        for (OperandMode m : {OperandMode::direct, OperandMode::indexed, OperandMode::extended}) {
            const uint8_t opcode = static_cast<uint8_t>(c.opcode_base + mode_row(m) - 0x10);
            SCOPED_TRACE(testing::Message() << c.name << " " << mode_name(m) << " (0x" << std::hex << int(opcode) << ")");
            reset_machine();
            const uint16_t next = place(opcode, m, 0xA5A5, true);
            switch (c.opcode_base) {
            case 0x97: cpu.D.w = static_cast<uint16_t>(c.value << 8 | 0x11); break;
            case 0xD7: cpu.D.w = static_cast<uint16_t>(0x1100 | c.value); break;
            case 0xDD: cpu.D.w = c.value; break;
            case 0x9F: cpu.X.w = c.value; break;
            default: cpu.U.w = c.value; break;
            }
            cpu.CC = V | C;
            EXPECT_EQ(cpu_step(), 0);
            const uint16_t ea = operand_address(m);
            if (c.wide) {
                EXPECT_EQ(peek_word(ea), c.value);
            } else {
                EXPECT_EQ(peek(ea), c.value);
                EXPECT_EQ(peek(static_cast<uint16_t>(ea + 1)), 0xA5);  // one byte only
            }
            EXPECT_EQ(cpu.CC, c.cc_out);
            EXPECT_EQ(cpu.PC.w, next);
        }
}

// ---------------------------------------------------------------------------------
// The read-modify-write layout in its five rows.
// ---------------------------------------------------------------------------------

TEST_F(CpuStep, ReadModifyWriteGroupInAllFiveRows)
{
    struct Case {
        uint8_t nibble;
        const char* name;
        uint8_t x, cc_in, r, cc_out;
    };
    // Each input is picked so that the neighbouring operations give other results:
    // ROR/LSR differ by the carry in, ASR/ROR by bit 7, ASL/ROL by the carry in.
    const Case cases[] = {
        {0x0, "NEG", 0x81, E | H | V, 0x7F, E | H | C},
        {0x3, "COM", 0x81, E | H | V, 0x7E, E | H | C},
        {0x4, "LSR", 0x81, E | H | V | C, 0x40, E | H | V | C},
        {0x6, "ROR", 0x81, E | H | V | C, 0xC0, E | H | N | V | C},
        {0x7, "ASR", 0x01, E | H | V | C, 0x00, E | H | Z | V | C},
        {0x8, "ASL", 0x81, E | H | V | C, 0x02, E | H | V | C},
        {0x9, "ROL", 0x81, E | H | V | C, 0x03, E | H | V | C},
        {0xA, "DEC", 0x80, E | H | C, 0x7F, E | H | V | C},
        {0xC, "INC", 0x7F, E | H | C, 0x80, E | H | N | V | C},
        {0xD, "TST", 0x80, E | H | V | C, 0x80, E | H | N | C},
        {0xF, "CLR", 0x80, E | H | N | V | C, 0x00, E | H | Z},
    };
    struct Row {
        uint8_t base;
        const char* name;
    };
    const Row rows[] = {{0x00, "direct"}, {0x40, "A"}, {0x50, "B"}, {0x60, "indexed"}, {0x70, "extended"}};
    for (const Case& c : cases)
        for (const Row& row : rows) {
            const uint8_t opcode = static_cast<uint8_t>(row.base + c.nibble);
            SCOPED_TRACE(testing::Message() << c.name << " " << row.name << " (0x" << std::hex << int(opcode) << ")");
            reset_machine();
            cpu.D.w = 0xEEDD;
            uint16_t next = next1;
            switch (row.base) {
            case 0x00: next = place(opcode, OperandMode::direct, c.x, false); break;
            case 0x60: next = place(opcode, OperandMode::indexed, c.x, false); break;
            case 0x70: next = place(opcode, OperandMode::extended, c.x, false); break;
            case 0x40:
                cpu.D.hi = c.x;
                poke(at, opcode);
                cpu.PC.w = at;
                break;
            default:
                cpu.D.lo = c.x;
                poke(at, opcode);
                cpu.PC.w = at;
                break;
            }
            cpu.CC = c.cc_in;
            EXPECT_EQ(cpu_step(), 0);
            switch (row.base) {
            case 0x40: EXPECT_EQ(cpu.D.w, (c.r << 8) | 0xDD); break;
            case 0x50: EXPECT_EQ(cpu.D.w, 0xEE00 | c.r); break;
            case 0x00: EXPECT_EQ(peek(direct_operand), c.r); break;
            case 0x60: EXPECT_EQ(peek(indexed_operand), c.r); break;
            default: EXPECT_EQ(peek(extended_operand), c.r); break;
            }
            if (row.base != 0x40 && row.base != 0x50) {
                EXPECT_EQ(cpu.D.w, 0xEEDD);
            }
            EXPECT_EQ(cpu.CC, c.cc_out);
            EXPECT_EQ(cpu.PC.w, next);
        }
}

namespace {

// The three memory forms of one read-modify-write opcode column, aimed at `target`.
struct MemoryForm {
    const char* name;
    uint8_t row;
};
constexpr MemoryForm memory_forms[] = {{"direct", 0x00}, {"indexed", 0x60}, {"extended", 0x70}};

void run_memory_form(uint8_t row, uint8_t nibble, uint16_t target)
{
    const uint8_t opcode = static_cast<uint8_t>(row + nibble);
    cpu.PC.w = at;
    switch (row) {
    case 0x00:
        cpu.DP = static_cast<uint8_t>(target >> 8);
        poke(at, {opcode, static_cast<uint8_t>(target)});
        break;
    case 0x60:
        cpu.X.w = target;
        poke(at, {opcode, 0x84});
        break;
    default: poke(at, {opcode, static_cast<uint8_t>(target >> 8), static_cast<uint8_t>(target)}); break;
    }
    EXPECT_EQ(cpu_step(), 0);
}

constexpr uint16_t video_target = 0x0100;  // a displayed video byte: a store redraws it

}  // namespace

TEST_F(CpuStep, ClearWritesMemoryWithoutReadingIt)
{
    for (const MemoryForm& f : memory_forms) {
        SCOPED_TRACE(f.name);
        reset_machine();
        arm_read_probe();
        run_memory_form(f.row, 0xF, read_probe);
        EXPECT_FALSE(read_probe_hit());

        reset_machine();
        poke(video_target, 0x77);
        arm_write_probe();
        cpu.CC = N | V | C;
        run_memory_form(f.row, 0xF, video_target);
        EXPECT_TRUE(write_probe_hit());
        EXPECT_EQ(peek(video_target), 0x00);
        EXPECT_EQ(cpu.CC, Z);
    }
}

TEST_F(CpuStep, TestReadsMemoryWithoutWritingIt)
{
    for (const MemoryForm& f : memory_forms) {
        SCOPED_TRACE(f.name);
        reset_machine();
        arm_read_probe();
        run_memory_form(f.row, 0xD, read_probe);
        EXPECT_TRUE(read_probe_hit());

        reset_machine();
        poke(video_target, 0x00);
        arm_write_probe();
        run_memory_form(f.row, 0xD, video_target);
        EXPECT_FALSE(write_probe_hit());
        EXPECT_EQ(cpu.CC, Z);
    }
}

TEST_F(CpuStep, IncrementReadsAndWritesTheSameLocation)
{
    for (const MemoryForm& f : memory_forms) {
        SCOPED_TRACE(f.name);
        reset_machine();
        arm_read_probe();
        run_memory_form(f.row, 0xC, read_probe);
        EXPECT_TRUE(read_probe_hit());

        reset_machine();
        poke(video_target, 0x41);
        poke(video_target + 1, 0x41);
        arm_write_probe();
        run_memory_form(f.row, 0xC, video_target);
        EXPECT_TRUE(write_probe_hit());
        EXPECT_EQ(peek(video_target), 0x42);
        EXPECT_EQ(peek(video_target + 1), 0x41);
    }
}

// An auto-increment postbyte moves the register once per instruction, however many
// times the instruction touches its operand.
TEST_F(CpuStep, IndexedAddressIsComputedOncePerInstruction)
{
    struct Case {
        const char* name;
        uint8_t opcode;
        uint16_t d_after, word_after;  // D and the word at 0x4000 afterwards
    };
    // X = 0x4000 holds 0x8301, D = 0x0102, postbyte ,X++.
    const Case cases[] = {
        {"NEG", 0x60, 0x0102, 0x7D01}, {"INC", 0x6C, 0x0102, 0x8401}, {"TST", 0x6D, 0x0102, 0x8301},
        {"CLR", 0x6F, 0x0102, 0x0001}, {"LDA", 0xA6, 0x8302, 0x8301}, {"ADDA", 0xAB, 0x8402, 0x8301},
        {"LDD", 0xEC, 0x8301, 0x8301}, {"SUBD", 0xA3, 0x7E01, 0x8301}, {"STD", 0xED, 0x0102, 0x0102},
        {"LDU", 0xEE, 0x0102, 0x8301}, {"STB", 0xE7, 0x0102, 0x0201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_machine();
        cpu.X.w = 0x4000;
        cpu.D.w = 0x0102;
        poke_word(0x4000, 0x8301);
        poke_word(0x4002, 0x5555);
        EXPECT_EQ(step_at(at, {c.opcode, 0x81}), 0);
        EXPECT_EQ(cpu.X.w, 0x4002);
        EXPECT_EQ(cpu.D.w, c.d_after);
        EXPECT_EQ(peek_word(0x4000), c.word_after);
        EXPECT_EQ(peek_word(0x4002), 0x5555);
    }
}

// ---------------------------------------------------------------------------------
// Store order: the register's value is taken before the address is computed, N and Z
// come from the register afterwards.
// ---------------------------------------------------------------------------------

TEST_F(CpuStep, StoreOfTheIndexRegisterItselfStoresTheOldValueAndTestsTheNewOne)
{
    struct Case {
        const char* name;
        uint8_t opcode, postbyte;
        uint16_t* reg;
        uint16_t before, stored_at, after;
        uint8_t cc_out;
    };
    const Case cases[] = {
        {"STX ,X++", 0xAF, 0x81, &cpu.X.w, 0x2000, 0x2000, 0x2002, 0},
        {"STX ,X++ (new X negative)", 0xAF, 0x81, &cpu.X.w, 0x7FFE, 0x7FFE, 0x8000, N},
        {"STX ,--X (new X zero)", 0xAF, 0x83, &cpu.X.w, 0x0002, 0x0000, 0x0000, Z},
        {"STU ,U++", 0xEF, 0xC1, &cpu.U.w, 0x7FFE, 0x7FFE, 0x8000, N},
        {"STU ,-U", 0xEF, 0xC2, &cpu.U.w, 0x8001, 0x8000, 0x8000, N},
        {"STX ,X+", 0xAF, 0x80, &cpu.X.w, 0x7FFF, 0x7FFF, 0x8000, N},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_machine();
        *c.reg = c.before;
        cpu.CC = V | C;
        EXPECT_EQ(step_at(at, {c.opcode, c.postbyte}), 0);
        EXPECT_EQ(peek_word(c.stored_at), c.before);
        EXPECT_EQ(*c.reg, c.after);
        EXPECT_EQ(cpu.CC, c.cc_out | C);
    }
}

// ---------------------------------------------------------------------------------
// Register instructions of rows 0x1 and 0x3.
// ---------------------------------------------------------------------------------

TEST_F(CpuStep, LoadEffectiveAddress)
{
    struct Case {
        const char* name;
        std::initializer_list<uint8_t> code;
        uint16_t* reg;
        uint16_t base, result;
        uint8_t cc_in, cc_out;
    };
    const Case cases[] = {
        {"LEAX 0,X to zero", {0x30, 0x84}, &cpu.X.w, 0x0000, 0x0000, E | N | V | C, E | N | V | C | Z},
        {"LEAX 1,X clears Z", {0x30, 0x01}, &cpu.X.w, 0x0000, 0x0001, Z | N | V | C | H, N | V | C | H},
        {"LEAY -1,Y to zero", {0x31, 0x3F}, &cpu.Y.w, 0x0001, 0x0000, 0, Z},
        {"LEAY 16-bit", {0x31, 0xA9, 0x10, 0x00}, &cpu.Y.w, 0x7000, 0x8000, Z, 0},  // N stays clear
        {"LEAS to zero", {0x32, 0x7F}, &cpu.S.w, 0x0001, 0x0000, 0, 0},
        {"LEAS keeps CC", {0x32, 0x61}, &cpu.S.w, 0x0001, 0x0002, 0xFF, 0xFF},
        {"LEAU to zero", {0x33, 0x5F}, &cpu.U.w, 0x0001, 0x0000, N, N},
        {"LEAU keeps Z", {0x33, 0x41}, &cpu.U.w, 0x0000, 0x0001, Z, Z},
        {"LEAX ,X+ keeps the old X", {0x30, 0x80}, &cpu.X.w, 0x1234, 0x1234, 0, 0},
        {"LEAX ,--X", {0x30, 0x83}, &cpu.X.w, 0x1234, 0x1232, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_machine();
        *c.reg = c.base;
        cpu.CC = c.cc_in;
        EXPECT_EQ(step_at(at, c.code), 0);
        EXPECT_EQ(*c.reg, c.result);
        EXPECT_EQ(cpu.CC, c.cc_out);
        EXPECT_EQ(cpu.PC.w, at + c.code.size());
    }
}

TEST_F(CpuStep, AbxAddsBUnsignedAndKeepsCc)
{
    struct Case {
        uint16_t x;
        uint8_t b;
        uint16_t result;
    };
    for (const Case& c : {Case{0x1000, 0xFF, 0x10FF}, Case{0xFFFF, 0x01, 0x0000}, Case{0x7FFF, 0x80, 0x807F}}) {
        SCOPED_TRACE(testing::Message() << std::hex << "X 0x" << c.x << " B 0x" << int(c.b));
        for (uint8_t cc : {0x00, 0xFF}) {
            reset_machine();
            cpu.X.w = c.x;
            cpu.D.lo = c.b;
            cpu.CC = cc;
            EXPECT_EQ(step_at(at, {0x3A}), 0);
            EXPECT_EQ(cpu.X.w, c.result);
            EXPECT_EQ(cpu.D.lo, c.b);
            EXPECT_EQ(cpu.CC, cc);
        }
    }
}

TEST_F(CpuStep, SexExtendsBIntoA)
{
    struct Case {
        uint16_t d_in, d_out;
        uint8_t cc_in, cc_out;
    };
    const Case cases[] = {
        {0x0080, 0xFF80, V | Z, N},
        {0xFF00, 0x0000, N | V | C | H, Z | C | H},
        {0xFF7F, 0x007F, N | Z, 0},
        {0x00FF, 0xFFFF, E | F | I, E | F | I | N},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "D 0x" << c.d_in);
        reset_machine();
        cpu.D.w = c.d_in;
        cpu.CC = c.cc_in;
        EXPECT_EQ(step_at(at, {0x1D}), 0);
        EXPECT_EQ(cpu.D.w, c.d_out);
        EXPECT_EQ(cpu.CC, c.cc_out);
    }
}

TEST_F(CpuStep, LogicOnAccumulatorExamples)
{
    cpu.D.w = 0x0F00;
    cpu.CC = V | C;
    EXPECT_EQ(step_at(at, {0x88, 0xFF}), 0);  // EORA #0xFF
    EXPECT_EQ(cpu.D.hi, 0xF0);
    EXPECT_EQ(cpu.CC, N | C);

    cpu.D.w = 0xF000;
    cpu.CC = N | V;
    EXPECT_EQ(step_at(at, {0x85, 0x0F}), 0);  // BITA #0x0F
    EXPECT_EQ(cpu.D.hi, 0xF0);
    EXPECT_EQ(cpu.CC, Z);
}

TEST_F(CpuStep, OrccAndAndccActOnAllEightBits)
{
    struct Case {
        uint8_t opcode, operand, cc_in, cc_out;
    };
    const Case cases[] = {
        {0x1A, 0xFF, 0x00, 0xFF}, {0x1A, 0x50, 0x00, 0x50}, {0x1A, 0x80, 0x01, 0x81},
        {0x1C, 0x00, 0xFF, 0x00}, {0x1C, 0xAF, 0xFF, 0xAF}, {0x1C, 0xEF, 0x10, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "opcode 0x" << int(c.opcode) << " #0x" << int(c.operand)
                                        << " CC 0x" << int(c.cc_in));
        reset_machine();
        cpu.CC = c.cc_in;
        EXPECT_EQ(step_at(at, {c.opcode, c.operand}), 0);
        EXPECT_EQ(cpu.CC, c.cc_out);
        EXPECT_EQ(cpu.PC.w, next2);
    }
}

// SYNC does not wait for an interrupt: it is a NOP, like 0x12.
TEST_F(CpuStep, NopAndSyncChangeNothingButPc)
{
    auto before = std::make_unique<MachineMemory>();
    for (uint8_t op : {0x12, 0x13}) {
        SCOPED_TRACE(testing::Message() << "opcode 0x" << std::hex << int(op));
        map_setup(op);
        cpu.CC = 0xAA;
        const Registers regs = registers();
        std::memcpy(before.get(), &machine, sizeof machine);
        EXPECT_EQ(cpu_step(), 0);
        Registers expected = regs;
        expected.PC = next1;
        EXPECT_EQ(registers(), expected);
        EXPECT_EQ(std::memcmp(before.get(), &machine, sizeof machine), 0);
    }
}

TEST_F(CpuStep, MulAndDaaThroughTheStep)
{
    cpu.D.w = 0xFFFF;
    cpu.CC = N | V | H;
    EXPECT_EQ(step_at(at, {0x3D}), 0);  // MUL
    EXPECT_EQ(cpu.D.w, 0xFE01);
    EXPECT_EQ(cpu.CC, V | H);  // N cleared although bit 15 of D is set

    cpu.D.w = 0x9A55;
    cpu.CC = 0;
    EXPECT_EQ(step_at(at, {0x19}), 0);  // DAA
    EXPECT_EQ(cpu.D.w, 0x0055);
    EXPECT_EQ(cpu.CC, Z | V | C);
}

// A decimal addition as a program does it: ADDA then DAA.
TEST_F(CpuStep, AddThenDecimalAdjust)
{
    struct Case {
        uint8_t a, m, result;
        bool carry;
    };
    const Case cases[] = {{0x19, 0x28, 0x47, false}, {0x99, 0x01, 0x00, true}, {0x58, 0x47, 0x05, true},
                          {0x09, 0x09, 0x18, false}, {0x50, 0x50, 0x00, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "0x" << int(c.a) << " + 0x" << int(c.m));
        reset_machine();
        cpu.D.hi = c.a;
        poke(at, {0x8B, c.m, 0x19});
        cpu.PC.w = at;
        EXPECT_EQ(cpu_step(), 0);
        EXPECT_EQ(cpu_step(), 0);
        EXPECT_EQ(cpu.D.hi, c.result);
        EXPECT_EQ((cpu.CC & C) != 0, c.carry);
    }
}

// ---------------------------------------------------------------------------------
// Robustness: any byte sequence, any registers, any bus state. Each step is checked
// against the 6809 datasheet's opcode tables: its result, and PC moved by the
// instruction's length in bytes (or, for a branch, to one of its two destinations).
// ---------------------------------------------------------------------------------

namespace {

// The datasheet's byte counts of the page-1 opcodes: 1-3 bytes, 'i' indexed (2 bytes
// and the postbyte's offset bytes), 'p' a prefix, '-' no instruction.
constexpr const char* page_1_lengths[16] = {
    //       0123456789ABCDEF
    /* 0x */ "22-22-22222-2222",
    /* 1x */ "pp11--33-12-2122",
    /* 2x */ "2222222222222222",
    /* 3x */ "iiii2222-11121-1",
    /* 4x */ "1--11-11111-11-1",
    /* 5x */ "1--11-11111-11-1",
    /* 6x */ "i--ii-iiiii-iiii",
    /* 7x */ "3--33-33333-3333",
    /* 8x */ "2223222-2222323-",
    /* 9x */ "2222222222222222",
    /* Ax */ "iiiiiiiiiiiiiiii",
    /* Bx */ "3333333333333333",
    /* Cx */ "2223222-22223-3-",
    /* Dx */ "2222222222222222",
    /* Ex */ "iiiiiiiiiiiiiiii",
    /* Fx */ "3333333333333333",
};

// The offset bytes that follow an indexed postbyte: n,R and n,PCR with 8 or 16 bits,
// direct or indirect, and [n]; none for the other forms, the undefined ones included.
int indexed_offset_bytes(uint8_t postbyte)
{
    if (!(postbyte & 0x80))
        return 0;
    switch (postbyte & 0x1F) {
    case 0x08: case 0x0C: case 0x18: case 0x1C: return 1;
    case 0x09: case 0x0D: case 0x19: case 0x1D: case 0x1F: return 2;
    default: return 0;
    }
}

enum class Flow { falls_through, branch, jumps };

struct Expected {
    StepResult result;
    int length;
    Flow flow;
    int branch_offset;  // of a branch: added to the address after it when taken
};

// The instruction after a prefix, by the datasheet's page-2 and page-3 tables: its
// length with both opcode bytes, 0 for a byte the page refuses.
int prefixed_length(uint8_t prefix, uint8_t second, uint8_t postbyte)
{
    const int indexed = 3 + indexed_offset_bytes(postbyte);
    if (prefix == 0x10) {
        if (second >= 0x21 && second <= 0x2F)
            return 4;
        switch (second) {
        case 0x3F: return 2;
        case 0x83: case 0x8C: case 0x8E: case 0xCE: return 4;
        case 0x93: case 0x9C: case 0x9E: case 0x9F: case 0xDE: case 0xDF: return 3;
        case 0xA3: case 0xAC: case 0xAE: case 0xAF: case 0xEE: case 0xEF: return indexed;
        case 0xB3: case 0xBC: case 0xBE: case 0xBF: case 0xFE: case 0xFF: return 4;
        default: return 0;
        }
    }
    switch (second) {
    case 0x3F: return 2;
    case 0x83: case 0x8C: return 4;
    case 0x93: case 0x9C: return 3;
    case 0xA3: case 0xAC: return indexed;
    case 0xB3: case 0xBC: return 4;
    default: return 0;
    }
}

// b[0] is the opcode, b[1..4] the bytes after it.
Expected expected_step(const uint8_t b[5])
{
    const uint8_t op = b[0];
    const char kind = page_1_lengths[op >> 4][op & 0xF];
    if (kind == '-')
        return {op, 1, Flow::falls_through, 0};
    if (kind == 'p') {
        const int length = prefixed_length(op, b[1], b[2]);
        if (length == 0)
            return {op == 0x10 ? 0x1010 : 0x1111, 2, Flow::falls_through, 0};
        if (op == 0x10 && b[1] >= 0x21 && b[1] <= 0x2F)
            return {0, 4, Flow::branch, static_cast<int16_t>(b[2] << 8 | b[3])};
        return {0, length, b[1] == 0x3F ? Flow::jumps : Flow::falls_through, 0};
    }
    const int length = kind == 'i' ? 2 + indexed_offset_bytes(b[1]) : kind - '0';
    if (op >= 0x20 && op <= 0x2F)
        return {0, 2, Flow::branch, static_cast<int8_t>(b[1])};
    if (op == 0x16)  // LBRA
        return {0, 3, Flow::branch, static_cast<int16_t>(b[1] << 8 | b[2])};
    switch (op) {
    case 0x0E: case 0x6E: case 0x7E:             // JMP
    case 0x17: case 0x8D: case 0x9D: case 0xAD: case 0xBD:  // LBSR BSR JSR
    case 0x39: case 0x3B: case 0x3F:             // RTS RTI SWI
        return {0, length, Flow::jumps, 0};
    case 0x35: case 0x37:                        // PULS PULU, with PC in the list
        return {0, length, (b[1] & 0x80) ? Flow::jumps : Flow::falls_through, 0};
    case 0x1E: case 0x1F:                        // EXG TFR naming PC
        return {0, length, ((b[1] >> 4) == 5 || (b[1] & 0xF) == 5) ? Flow::jumps : Flow::falls_through, 0};
    default: return {0, length, Flow::falls_through, 0};
    }
}

// The step from `address` against the datasheet; the bytes are those before the step.
testing::AssertionResult steps_as_the_datasheet_says(uint16_t address, const uint8_t bytes[5], StepResult result)
{
    const Expected want = expected_step(bytes);
    if (result != want.result)
        return testing::AssertionFailure() << std::hex << "result 0x" << result << ", not 0x" << want.result;
    const uint16_t next = static_cast<uint16_t>(address + want.length);
    const uint16_t target = static_cast<uint16_t>(next + want.branch_offset);
    const bool pc_right = want.flow == Flow::jumps || cpu.PC.w == next ||
                          (want.flow == Flow::branch && cpu.PC.w == target);
    if (!pc_right)
        return testing::AssertionFailure() << std::hex << "PC 0x" << cpu.PC.w << ", not 0x" << next
                                           << (want.flow == Flow::branch ? " nor the branch target" : "");
    return testing::AssertionSuccess();
}

// Outside the I/O page and the bank-switching area, the bytes that the bus gives the
// processor are the bytes in memory.
bool in_plain_memory(uint16_t address)
{
    for (int k = 0; k < 5; ++k) {
        const uint16_t a = static_cast<uint16_t>(address + k);
        if (a >= 0xA000 && a < 0xC000)
            return false;
    }
    return true;
}

}  // namespace

TEST(CpuRobustness, RandomMemoryAndRegistersStepAsTheDatasheetSays)
{
    for (unsigned seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        reset_machine();
        fill_memory_randomly(rng);
        set_registers(random_registers(rng));

        for (int i = 0; i < 200000; ++i) {
            const uint16_t pc = cpu.PC.w;
            uint8_t bytes[5];
            for (int k = 0; k < 5; ++k)
                bytes[k] = peek(static_cast<uint16_t>(pc + k));
            const StepResult result = cpu_step();
            if (in_plain_memory(pc)) {
                ASSERT_TRUE(steps_as_the_datasheet_says(pc, bytes, result))
                    << std::hex << "step at 0x" << pc << ": " << int(bytes[0]) << " " << int(bytes[1]) << " "
                    << int(bytes[2]) << " " << int(bytes[3]);
            }
            if (result != 0) {
                // Carry on somewhere else, as a debugger would.
                cpu.PC.w = static_cast<uint16_t>(rng());
            }
            if (i % 5000 == 4999)
                raise_irq();
        }
    }
}

// Every opcode byte, each followed by every postbyte value, from random registers.
TEST(CpuRobustness, EveryOpcodeWithEveryFollowingByte)
{
    std::mt19937 rng(6809);
    reset_machine();
    random_fill(rng, machine.ram, sizeof machine.ram);
    bus_remap();
    for (int op = 0; op < 256; ++op)
        for (int next = 0; next < 256; ++next) {
            set_registers(random_registers(rng, 0x5000));
            const uint8_t bytes[5] = {static_cast<uint8_t>(op), static_cast<uint8_t>(next), static_cast<uint8_t>(rng()),
                                      static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())};
            poke(0x5000, {bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]});
            ASSERT_TRUE(steps_as_the_datasheet_says(0x5000, bytes, cpu_step()))
                << std::hex << "opcode 0x" << op << " 0x" << next << " 0x" << int(bytes[2]) << " 0x" << int(bytes[3]);
        }
}
