// Stacking by register list, EXG and TFR, software interrupts, IRQ entry, RTI and CWAI.
#include "cpu_fixture.h"

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "cpu/stack.h"

using namespace cpu_test;

namespace {

class CpuStack : public CpuFixture {};

constexpr uint16_t at = 0x3000;
constexpr uint16_t stack_top = 0x8000;
constexpr uint16_t other_sp = 0x5566;  // U while S is the pointer, S while U is

// Distinct values in every register; `u_stack` chooses which pointer is in use.
Registers distinct_registers(bool u_stack)
{
    Registers r{0xA1, 0xB1, 0xD1, 0xC1, 0x1122, 0x3344, 0, 0, at};
    r.S = u_stack ? other_sp : stack_top;
    r.U = u_stack ? stack_top : other_sp;
    return r;
}

// The bytes a push of `mask` leaves, from the final pointer upwards: CC, A, B, DP, X,
// Y, the other stack pointer, PC, each 16-bit register high byte first, absent
// registers left out.
std::vector<uint8_t> pushed_frame(uint8_t mask, const Registers& r, uint16_t other, uint16_t pc)
{
    std::vector<uint8_t> bytes;
    auto word = [&](uint16_t w) {
        bytes.push_back(static_cast<uint8_t>(w >> 8));
        bytes.push_back(static_cast<uint8_t>(w));
    };
    if (mask & 0x01) bytes.push_back(r.CC);
    if (mask & 0x02) bytes.push_back(r.A);
    if (mask & 0x04) bytes.push_back(r.B);
    if (mask & 0x08) bytes.push_back(r.DP);
    if (mask & 0x10) word(r.X);
    if (mask & 0x20) word(r.Y);
    if (mask & 0x40) word(other);
    if (mask & 0x80) word(pc);
    return bytes;
}

void fill(uint16_t from, uint16_t to, uint8_t value)
{
    for (uint32_t a = from; a < to; ++a)
        poke(static_cast<uint16_t>(a), value);
}

}  // namespace

// PSHS and PSHU for every register list: the bytes, their order, the final pointer,
// and nothing written outside the frame.
TEST_F(CpuStack, PushEveryRegisterList)
{
    for (bool u_stack : {false, true}) {
        for (int mask = 0; mask < 256; ++mask) {
            SCOPED_TRACE(testing::Message() << (u_stack ? "PSHU" : "PSHS") << " 0x" << std::hex << mask);
            reset_machine();
            const Registers r = distinct_registers(u_stack);
            set_registers(r);
            fill(stack_top - 16, stack_top + 2, 0xEE);
            EXPECT_EQ(step_at(at, {static_cast<uint8_t>(u_stack ? 0x36 : 0x34), static_cast<uint8_t>(mask)}), 0);

            const std::vector<uint8_t> frame = pushed_frame(static_cast<uint8_t>(mask), r, other_sp, at + 2);
            const uint16_t p = static_cast<uint16_t>(stack_top - frame.size());
            std::vector<uint8_t> stacked;
            for (uint16_t a = p; a < stack_top; ++a)
                stacked.push_back(peek(a));
            EXPECT_EQ(stacked, frame);
            EXPECT_EQ(peek(p - 1), 0xEE);
            EXPECT_EQ(peek(stack_top), 0xEE);

            Registers expected = r;
            expected.PC = at + 2;
            (u_stack ? expected.U : expected.S) = p;
            EXPECT_EQ(registers(), expected);
        }
    }
}

// PULS and PULU for every register list: each register takes its bytes in order, the
// others keep their values, and the pointer moves up by the frame size.
TEST_F(CpuStack, PullEveryRegisterList)
{
    for (bool u_stack : {false, true}) {
        for (int mask = 0; mask < 256; ++mask) {
            SCOPED_TRACE(testing::Message() << (u_stack ? "PULU" : "PULS") << " 0x" << std::hex << mask);
            reset_machine();
            const Registers r = distinct_registers(u_stack);
            set_registers(r);
            for (int i = 0; i < 12; ++i)
                poke(static_cast<uint16_t>(stack_top + i), static_cast<uint8_t>(0x40 + 0x11 * i));
            EXPECT_EQ(step_at(at, {static_cast<uint8_t>(u_stack ? 0x37 : 0x35), static_cast<uint8_t>(mask)}), 0);

            Registers expected = r;
            expected.PC = at + 2;
            uint16_t p = stack_top;
            auto byte = [&]() { return peek(p++); };
            auto word = [&]() {
                uint16_t hi = byte();
                return static_cast<uint16_t>((hi << 8) | byte());
            };
            uint16_t other = other_sp;
            if (mask & 0x01) expected.CC = byte();
            if (mask & 0x02) expected.A = byte();
            if (mask & 0x04) expected.B = byte();
            if (mask & 0x08) expected.DP = byte();
            if (mask & 0x10) expected.X = word();
            if (mask & 0x20) expected.Y = word();
            if (mask & 0x40) other = word();
            if (mask & 0x80) expected.PC = word();
            if (u_stack) {
                expected.U = p;
                expected.S = other;
            } else {
                expected.S = p;
                expected.U = other;
            }
            EXPECT_EQ(registers(), expected);
        }
    }
}

TEST_F(CpuStack, FullFrameLayoutAndRoundTrip)
{
    const Registers r{0x11, 0x22, 0x33, 0x0F, 0x4455, 0x6677, 0x8899, 0x2000, 0x1234};
    set_registers(r);
    push_s(cpu, 0xFF);
    EXPECT_EQ(cpu.S.w, 0x1FF4);
    const uint8_t frame[12] = {0x0F, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0x12, 0x34};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(peek(static_cast<uint16_t>(0x1FF4 + i)), frame[i]) << "at 0x1FF4 + " << i;

    set_registers(Registers{0, 0, 0, 0, 0, 0, 0, 0x1FF4, 0});
    pull_s(cpu, 0xFF);
    EXPECT_EQ(registers(), r);
}

TEST_F(CpuStack, EmptyRegisterListChangesNothing)
{
    auto before = std::make_unique<MachineMemory>();
    for (uint8_t op : {0x34, 0x35, 0x36, 0x37}) {
        SCOPED_TRACE(testing::Message() << "opcode 0x" << std::hex << int(op));
        reset_machine();
        set_registers(distinct_registers(false));
        poke(at, {op, 0x00});
        const Registers regs = registers();
        std::memcpy(before.get(), &machine, sizeof machine);
        EXPECT_EQ(cpu_step(), 0);
        Registers expected = regs;
        expected.PC = at + 2;
        EXPECT_EQ(registers(), expected);
        EXPECT_EQ(std::memcmp(before.get(), &machine, sizeof machine), 0);
    }
}

// Pushing across address 0: the low byte lands at 0x0000, the high byte at 0xFFFF
// (monitor ROM, so it is dropped), and S wraps to 0xFFFF.
TEST_F(CpuStack, StackPointerWrapsAroundZero)
{
    cpu.PC.w = 0x5A6B;
    cpu.S.w = 0x0001;
    push_s(cpu, 0x80);
    EXPECT_EQ(cpu.S.w, 0xFFFF);
    EXPECT_EQ(peek(0x0000), 0x6B);

    poke(0xFFFF, 0xC3);
    poke(0x0000, 0xD4);
    cpu.U.w = 0xFFFF;
    pull_u(cpu, 0x10);
    EXPECT_EQ(cpu.X.w, 0xC3D4);
    EXPECT_EQ(cpu.U.w, 0x0001);
}

// ---------------------------------------------------------------------------------
// EXG and TFR.
// ---------------------------------------------------------------------------------

namespace {

constexpr uint8_t handled_postbytes[] = {
    0x01, 0x02, 0x03, 0x04, 0x05, 0x10, 0x12, 0x13, 0x14, 0x15, 0x20, 0x21, 0x23, 0x24,
    0x25, 0x30, 0x31, 0x32, 0x34, 0x35, 0x40, 0x41, 0x42, 0x43, 0x45, 0x50, 0x51, 0x52,
    0x53, 0x54, 0x89, 0x8A, 0x8B, 0x98, 0x9A, 0x9B, 0xA8, 0xA9, 0xAB, 0xB8, 0xB9, 0xBA,
};

// Register codes 0-5 are D X Y U S PC, 8-B are A B CC DP.
uint16_t get(const Registers& r, int code)
{
    switch (code) {
    case 0x0: return static_cast<uint16_t>(r.A << 8 | r.B);
    case 0x1: return r.X;
    case 0x2: return r.Y;
    case 0x3: return r.U;
    case 0x4: return r.S;
    case 0x5: return r.PC;
    case 0x8: return r.A;
    case 0x9: return r.B;
    case 0xA: return r.CC;
    default: return r.DP;
    }
}

void set(Registers& r, int code, uint16_t v)
{
    switch (code) {
    case 0x0:
        r.A = static_cast<uint8_t>(v >> 8);
        r.B = static_cast<uint8_t>(v);
        break;
    case 0x1: r.X = v; break;
    case 0x2: r.Y = v; break;
    case 0x3: r.U = v; break;
    case 0x4: r.S = v; break;
    case 0x5: r.PC = v; break;
    case 0x8: r.A = static_cast<uint8_t>(v); break;
    case 0x9: r.B = static_cast<uint8_t>(v); break;
    case 0xA: r.CC = static_cast<uint8_t>(v); break;
    default: r.DP = static_cast<uint8_t>(v); break;
    }
}

// The 42 handled postbytes exchange or copy; every other postbyte leaves every
// register as it was (PC just past the instruction).
void check_register_moves(uint8_t opcode, bool exchange)
{
    const std::set<int> handled(std::begin(handled_postbytes), std::end(handled_postbytes));
    for (int postbyte = 0; postbyte < 256; ++postbyte) {
        SCOPED_TRACE(testing::Message() << (exchange ? "EXG" : "TFR") << " 0x" << std::hex << postbyte);
        reset_machine();
        const Registers r{0x11, 0x22, 0xBD, 0x0F, 0x3344, 0x5566, 0x7788, 0x99AA, at};
        set_registers(r);
        EXPECT_EQ(step_at(at, {opcode, static_cast<uint8_t>(postbyte)}), 0);
        Registers seen = r;
        seen.PC = at + 2;  // PC as a source is the address after the instruction
        Registers expected = seen;
        if (handled.count(postbyte)) {
            const int r1 = postbyte >> 4, r2 = postbyte & 0xF;
            set(expected, r2, get(seen, r1));
            if (exchange)
                set(expected, r1, get(seen, r2));
        }
        EXPECT_EQ(registers(), expected);
    }
}

}  // namespace

TEST_F(CpuStack, ExchangeForEveryPostbyte) { check_register_moves(0x1E, true); }

TEST_F(CpuStack, TransferForEveryPostbyte) { check_register_moves(0x1F, false); }

TEST_F(CpuStack, TransferIntoCcReplacesEveryFlag)
{
    cpu.D.hi = 0x80;
    cpu.CC = 0x7F;
    EXPECT_EQ(step_at(at, {0x1F, 0x8A}), 0);  // TFR A,CC
    EXPECT_EQ(cpu.CC, 0x80);

    cpu.DP = 0x50;
    cpu.CC = 0x0F;
    EXPECT_EQ(step_at(at, {0x1E, 0xAB}), 0);  // EXG CC,DP
    EXPECT_EQ(cpu.CC, 0x50);
    EXPECT_EQ(cpu.DP, 0x0F);
}

TEST_F(CpuStack, ExchangeWithPcJumps)
{
    cpu.X.w = 0x4000;
    poke(0x4000, {0x86, 0x5A});  // LDA #0x5A
    EXPECT_EQ(step_at(at, {0x1E, 0x15}), 0);  // EXG X,PC
    EXPECT_EQ(cpu.PC.w, 0x4000);
    EXPECT_EQ(cpu.X.w, at + 2);
    EXPECT_EQ(cpu_step(), 0);
    EXPECT_EQ(cpu.D.hi, 0x5A);

    cpu.Y.w = 0x6000;
    EXPECT_EQ(step_at(at, {0x1F, 0x25}), 0);  // TFR Y,PC
    EXPECT_EQ(cpu.PC.w, 0x6000);
}

// ---------------------------------------------------------------------------------
// Interrupt entry.
// ---------------------------------------------------------------------------------

namespace {

void check_full_frame(uint16_t p, const Registers& r, uint8_t stacked_cc, uint16_t stacked_pc)
{
    const std::vector<uint8_t> want = pushed_frame(0xFF, Registers{r.A, r.B, r.DP, stacked_cc, r.X, r.Y, r.U, r.S, 0},
                                                   r.U, stacked_pc);
    std::vector<uint8_t> got;
    for (int i = 0; i < 12; ++i)
        got.push_back(peek(static_cast<uint16_t>(p + i)));
    EXPECT_EQ(got, want);
}

}  // namespace

// All three software interrupts set E before stacking and I after it, and none of them
// touches F (the chip's SWI sets F too, and its SWI2 and SWI3 set neither).
TEST_F(CpuStack, SoftwareInterrupts)
{
    struct Case {
        const char* name;
        std::initializer_list<uint8_t> code;
        uint16_t vector;
    };
    const Case cases[] = {
        {"SWI", {0x3F}, 0xFFFA},
        {"SWI2", {0x10, 0x3F}, 0xFFF4},
        {"SWI3", {0x11, 0x3F}, 0xFFF2},
    };
    for (const Case& c : cases)
        for (uint8_t cc : {0x00, 0x40, 0x2F, 0x6F, 0x10, 0x80}) {
            SCOPED_TRACE(testing::Message() << c.name << " with CC 0x" << std::hex << int(cc));
            reset_machine();
            poke_word(0xFFFA, 0xE0FA);
            poke_word(0xFFF4, 0xE0F4);
            poke_word(0xFFF2, 0xE0F2);
            const Registers r{0x11, 0x22, 0x33, cc, 0x4455, 0x6677, 0x8899, 0x8000, at};
            set_registers(r);
            EXPECT_EQ(step_at(at, c.code), 0);
            const uint16_t return_address = static_cast<uint16_t>(at + c.code.size());
            check_full_frame(0x8000 - 12, r, static_cast<uint8_t>(cc | E), return_address);
            Registers expected = r;
            expected.S = 0x8000 - 12;
            expected.CC = static_cast<uint8_t>(cc | E | I);
            expected.PC = peek_word(c.vector);
            EXPECT_EQ(registers(), expected);
        }
}

TEST_F(CpuStack, IrqEntryWithIClear)
{
    poke_word(0xFFF8, 0xE0F8);
    for (uint8_t cc : {0x00, 0x40, 0x2F}) {
        SCOPED_TRACE(testing::Message() << "CC 0x" << std::hex << int(cc));
        const Registers r{0x11, 0x22, 0x33, cc, 0x4455, 0x6677, 0x8899, 0x8000, 0x3456};
        set_registers(r);
        raise_irq();
        check_full_frame(0x8000 - 12, r, static_cast<uint8_t>(cc | E), 0x3456);
        Registers expected = r;
        expected.S = 0x8000 - 12;
        expected.CC = static_cast<uint8_t>(cc | E | I);
        expected.PC = 0xE0F8;
        EXPECT_EQ(registers(), expected);
    }
}

// A masked IRQ is lost: nothing happens then, and nothing happens when I is cleared.
TEST_F(CpuStack, MaskedIrqIsLost)
{
    poke_word(0xFFF8, 0xE0F8);
    const Registers r{0x11, 0x22, 0x33, I | N, 0x4455, 0x6677, 0x8899, 0x8000, at};
    set_registers(r);
    auto before = std::make_unique<MachineMemory>();
    std::memcpy(before.get(), &machine, sizeof machine);
    raise_irq();
    EXPECT_EQ(registers(), r);
    EXPECT_EQ(std::memcmp(before.get(), &machine, sizeof machine), 0);

    poke(at, {0x1C, 0xEF, 0x12});  // ANDCC #0xEF, NOP
    EXPECT_EQ(cpu_step(), 0);
    EXPECT_EQ(cpu_step(), 0);
    EXPECT_EQ(cpu.PC.w, at + 3);
    EXPECT_EQ(cpu.S.w, 0x8000);
    EXPECT_EQ(cpu.CC, N);
}

// ---------------------------------------------------------------------------------
// RTI and CWAI.
// ---------------------------------------------------------------------------------

// RTI takes the frame size from the E bit of the CC it pulls, not from the current CC.
TEST_F(CpuStack, RtiPullsByTheStackedEBit)
{
    const uint8_t frame[12] = {0x00, 0xA2, 0xB2, 0xD2, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};
    for (uint8_t stacked_cc : {0x80, 0x8F, 0x00, 0x7F}) {
        for (uint8_t current_cc : {0x00, 0x80}) {
            SCOPED_TRACE(testing::Message() << std::hex << "stacked CC 0x" << int(stacked_cc) << ", current 0x"
                                            << int(current_cc));
            reset_machine();
            const Registers r{0x11, 0x22, 0x33, current_cc, 0x4455, 0x6677, 0x8899, 0x8000, at};
            set_registers(r);
            poke(0x8000, {stacked_cc});
            for (int i = 1; i < 12; ++i)
                poke(static_cast<uint16_t>(0x8000 + i), frame[i]);
            EXPECT_EQ(step_at(at, {0x3B}), 0);
            Registers expected = r;
            expected.CC = stacked_cc;
            if (stacked_cc & E) {
                expected = Registers{0xA2, 0xB2, 0xD2, stacked_cc, 0x1234, 0x5678, 0x9ABC, 0x800C, 0xDEF0};
            } else {
                expected.PC = 0xA2B2;  // the two bytes right after CC
                expected.S = 0x8003;
            }
            EXPECT_EQ(registers(), expected);
        }
    }
}

TEST_F(CpuStack, SwiThenRtiRestoresEveryRegister)
{
    poke_word(0xFFFA, 0x6000);
    poke(0x6000, 0x3B);  // RTI
    const Registers r{0x11, 0x22, 0x33, 0x45, 0x4455, 0x6677, 0x8899, 0x8000, at};
    set_registers(r);
    poke(at, 0x3F);
    EXPECT_EQ(cpu_step(), 0);
    EXPECT_EQ(cpu.PC.w, 0x6000);
    cpu.D.w = 0;
    cpu.X.w = cpu.Y.w = cpu.U.w = 0;
    cpu.DP = 0;
    EXPECT_EQ(cpu_step(), 0);
    Registers expected = r;
    expected.PC = at + 1;
    expected.CC = r.CC | E;
    EXPECT_EQ(registers(), expected);
}

// CWAI stacks nothing and does not wait: it masks CC, sets E, and the next step runs
// the following instruction.
TEST_F(CpuStack, CwaiMasksCcAndGoesOn)
{
    struct Case {
        uint8_t cc_in, mask, cc_out;
    };
    const Case cases[] = {{0xFF, 0xEF, 0xEF}, {0x50, 0xAF, 0x80}, {0x00, 0xFF, 0x80}, {0x1F, 0x00, 0x80}};
    auto before = std::make_unique<MachineMemory>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "CC 0x" << int(c.cc_in) << " CWAI #0x" << int(c.mask));
        reset_machine();
        const Registers r{0x11, 0x22, 0x33, c.cc_in, 0x4455, 0x6677, 0x8899, 0x8000, at};
        set_registers(r);
        poke(at, {0x3C, c.mask, 0x86, 0x5A});  // CWAI, LDA #0x5A
        std::memcpy(before.get(), &machine, sizeof machine);
        EXPECT_EQ(cpu_step(), 0);
        Registers expected = r;
        expected.CC = c.cc_out;
        expected.PC = at + 2;
        EXPECT_EQ(registers(), expected);
        EXPECT_EQ(std::memcmp(before.get(), &machine, sizeof machine), 0);
        EXPECT_EQ(cpu_step(), 0);
        EXPECT_EQ(cpu.D.hi, 0x5A);
        EXPECT_EQ(cpu.PC.w, at + 4);
    }
}
