// Operand addressing: direct page, 16-bit operands, every indexed postbyte, and reset.
#include "cpu_fixture.h"

#include "cpu/indexed.h"

using namespace cpu_test;

namespace {

class CpuAddressing : public CpuFixture {
protected:
    // Index registers far enough apart that each selection gives its own address.
    static constexpr uint16_t index_values[4] = {0x4000, 0x5000, 0x6000, 0x7000};  // X, Y, U, S
    static constexpr uint16_t code = 0x3000;  // where the postbyte sits

    void SetUp() override
    {
        CpuFixture::SetUp();
        cpu.X.w = index_values[0];
        cpu.Y.w = index_values[1];
        cpu.U.w = index_values[2];
        cpu.S.w = index_values[3];
        cpu.D.w = 0x81FB;  // A = -127, B = -5 as signed bytes
        cpu.DP = 0x5A;
        cpu.CC = 0xA5;
    }
};

// The decoders on the bus code stream at PC, as an instruction body calls them; PC is
// left past what they consumed.
template <typename Decode>
uint16_t decode_at_pc(Decode decode)
{
    BusCode stream{cpu.PC.w};
    uint16_t value = decode(stream);
    cpu.PC.w = stream.pc;
    return value;
}

uint16_t indexed_address_at_pc()
{
    return decode_at_pc([](BusCode& stream) { return indexed_address(cpu, stream); });
}

uint16_t direct_address_at_pc()
{
    return decode_at_pc([](BusCode& stream) { return fetch_direct_address(cpu, stream); });
}

uint16_t word_at_pc()
{
    return decode_at_pc([](BusCode& stream) { return fetch_word(stream); });
}

enum class Base { reg, pcr, absolute };

struct IndexedForm {
    uint8_t postbyte;  // with the register bits of X
    const char* form;
    Base base;
    int offset;       // added to the base (old R, PC' or nothing) to give the inner address
    bool indirect;    // the effective address is the word at the inner address
    int r_change;     // what the instruction leaves added to R
    int pc_advance;   // postbyte plus offset bytes
};

// The bytes after the postbyte are 0x9C 0x40: an 8-bit offset of -100, or the 16-bit
// offset 0x9C40. A = 0x81 (-127), B = 0xFB (-5), D = 0x81FB.
constexpr IndexedForm indexed_forms[] = {
    {0x80, ",R+", Base::reg, 0, false, +1, 1},
    {0x81, ",R++", Base::reg, 0, false, +2, 1},
    {0x82, ",-R", Base::reg, -1, false, -1, 1},
    {0x83, ",--R", Base::reg, -2, false, -2, 1},
    {0x84, ",R", Base::reg, 0, false, 0, 1},
    {0x85, "B,R", Base::reg, -5, false, 0, 1},
    {0x86, "A,R", Base::reg, -127, false, 0, 1},
    {0x87, "undefined", Base::reg, -121, false, 0, 1},
    {0x88, "n8,R", Base::reg, -100, false, 0, 2},
    {0x89, "n16,R", Base::reg, 0x9C40, false, 0, 3},
    {0x8A, "undefined", Base::reg, -118, false, 0, 1},
    {0x8B, "D,R", Base::reg, 0x81FB, false, 0, 1},
    {0x8C, "n8,PCR", Base::pcr, -100, false, 0, 2},
    {0x8D, "n16,PCR", Base::pcr, 0x9C40, false, 0, 3},
    {0x8E, "undefined", Base::reg, -114, false, 0, 1},
    {0x8F, "undefined", Base::reg, -113, false, 0, 1},
    {0x90, "undefined [,R+] slot", Base::reg, -16, false, 0, 1},
    {0x91, "[,R++]", Base::reg, 0, true, +2, 1},
    {0x92, "undefined [,-R] slot", Base::reg, -14, false, 0, 1},
    {0x93, "[,--R]", Base::reg, -2, true, -2, 1},
    {0x94, "[,R]", Base::reg, 0, true, 0, 1},
    {0x95, "[B,R]", Base::reg, -5, true, 0, 1},
    {0x96, "[A,R]", Base::reg, -127, true, 0, 1},
    {0x97, "undefined", Base::reg, -9, false, 0, 1},
    {0x98, "[n8,R]", Base::reg, -100, true, 0, 2},
    {0x99, "[n16,R]", Base::reg, 0x9C40, true, 0, 3},
    {0x9A, "undefined", Base::reg, -6, false, 0, 1},
    {0x9B, "[D,R]", Base::reg, 0x81FB, true, 0, 1},
    {0x9C, "[n8,PCR]", Base::pcr, -100, true, 0, 2},
    {0x9D, "[n16,PCR]", Base::pcr, 0x9C40, true, 0, 3},
    {0x9E, "undefined", Base::reg, -2, false, 0, 1},
    {0x9F, "[n] extended indirect", Base::absolute, 0x9C40, true, 0, 3},
};

}  // namespace

// Every postbyte with bit 7 set, for each of the four register selections.
TEST_F(CpuAddressing, IndexedFormsForEveryRegisterSelection)
{
    const Registers initial = registers();
    for (const IndexedForm& f : indexed_forms) {
        for (int k = 0; k < 4; ++k) {
            const uint8_t postbyte = static_cast<uint8_t>(f.postbyte + 0x20 * k);
            SCOPED_TRACE(testing::Message() << "postbyte 0x" << std::hex << int(postbyte) << " " << f.form);
            set_registers(initial);
            poke(code, {postbyte, 0x9C, 0x40});
            cpu.PC.w = code;

            const uint16_t r_old = index_values[k];
            uint16_t inner = 0;
            switch (f.base) {
            case Base::reg: inner = static_cast<uint16_t>(r_old + f.offset); break;
            case Base::pcr: inner = static_cast<uint16_t>(code + f.pc_advance + f.offset); break;
            case Base::absolute: inner = static_cast<uint16_t>(f.offset); break;
            }
            // A distinct pointer at the inner address: only indirect forms may return it.
            const uint16_t pointer = static_cast<uint16_t>(0x1357 + 0x0100 * k + f.postbyte);
            poke_word(inner, pointer);

            const uint16_t ea = indexed_address_at_pc();

            EXPECT_EQ(ea, f.indirect ? pointer : inner);
            Registers expected = initial;
            expected.PC = static_cast<uint16_t>(code + f.pc_advance);
            if (f.base == Base::reg) {
                uint16_t* r = &expected.X;
                if (k == 1) r = &expected.Y;
                if (k == 2) r = &expected.U;
                if (k == 3) r = &expected.S;
                *r = static_cast<uint16_t>(r_old + f.r_change);
            }
            EXPECT_EQ(registers(), expected);
        }
    }
}

// Bit 7 clear: a 5-bit signed offset on the selected register, no further bytes.
TEST_F(CpuAddressing, FiveBitOffsets)
{
    const Registers initial = registers();
    for (int postbyte = 0x00; postbyte < 0x80; ++postbyte) {
        SCOPED_TRACE(testing::Message() << "postbyte 0x" << std::hex << postbyte);
        set_registers(initial);
        poke(code, {static_cast<uint8_t>(postbyte), 0x9C, 0x40});
        cpu.PC.w = code;
        const int k = (postbyte >> 5) & 3;
        const int offset = (postbyte & 0x10) ? (postbyte & 0x0F) - 16 : (postbyte & 0x0F);
        EXPECT_EQ(indexed_address_at_pc(), static_cast<uint16_t>(index_values[k] + offset));
        Registers expected = initial;
        expected.PC = code + 1;
        EXPECT_EQ(registers(), expected);
    }
}

TEST_F(CpuAddressing, FiveBitOffsetExamples)
{
    struct Case {
        uint8_t postbyte;
        uint16_t x, s, ea;
    };
    const Case cases[] = {
        {0x1F, 0x1000, 0x7000, 0x0FFF},  // -1 on X
        {0x0F, 0x1000, 0x7000, 0x100F},  // +15 on X
        {0x10, 0x1000, 0x7000, 0x0FF0},  // -16 on X
        {0x7F, 0x1000, 0x7000, 0x6FFF},  // -1 on S
        {0x1F, 0x0000, 0x7000, 0xFFFF},  // wraps below zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "postbyte 0x" << std::hex << int(c.postbyte));
        cpu.X.w = c.x;
        cpu.S.w = c.s;
        poke(code, c.postbyte);
        cpu.PC.w = code;
        EXPECT_EQ(indexed_address_at_pc(), c.ea);
        EXPECT_EQ(cpu.X.w, c.x);
        EXPECT_EQ(cpu.S.w, c.s);
        EXPECT_EQ(cpu.PC.w, code + 1);
    }
}

TEST_F(CpuAddressing, AutoIncrementAndDecrementWrapAtSixteenBits)
{
    cpu.X.w = 0x0000;
    poke(code, 0x82);  // ,-X
    cpu.PC.w = code;
    EXPECT_EQ(indexed_address_at_pc(), 0xFFFF);
    EXPECT_EQ(cpu.X.w, 0xFFFF);

    cpu.X.w = 0xFFFF;
    poke(code, 0x80);  // ,X+
    cpu.PC.w = code;
    EXPECT_EQ(indexed_address_at_pc(), 0xFFFF);
    EXPECT_EQ(cpu.X.w, 0x0000);

    cpu.U.w = 0x0001;
    poke(code, 0xC3);  // ,--U
    cpu.PC.w = code;
    EXPECT_EQ(indexed_address_at_pc(), 0xFFFF);
    EXPECT_EQ(cpu.U.w, 0xFFFF);
}

TEST_F(CpuAddressing, AccumulatorOffsetsAreSignedButDIsAddedWhole)
{
    cpu.X.w = 0x4000;
    cpu.D.w = 0x00FF;  // B = -1
    poke(code, 0x85);  // B,X
    cpu.PC.w = code;
    EXPECT_EQ(indexed_address_at_pc(), 0x3FFF);

    cpu.D.w = 0xFFFF;
    poke(code, 0x8B);  // D,X: 0x4000 + 0xFFFF wraps to 0x3FFF
    cpu.PC.w = code;
    EXPECT_EQ(indexed_address_at_pc(), 0x3FFF);

    cpu.D.w = 0x7F00;  // A = +127
    poke(code, 0x86);  // A,X
    cpu.PC.w = code;
    EXPECT_EQ(indexed_address_at_pc(), 0x407F);
}

TEST_F(CpuAddressing, PcRelativeOffsetIsAddedToTheAdvancedPc)
{
    poke(code, {0x8C, 0xFE});  // -2,PCR: PC' = 0x3002
    cpu.PC.w = code;
    EXPECT_EQ(indexed_address_at_pc(), 0x3000);
    EXPECT_EQ(cpu.PC.w, 0x3002);

    poke(code, {0xEC, 0x10});  // register bits ignored: still PCR
    cpu.PC.w = code;
    EXPECT_EQ(indexed_address_at_pc(), 0x3012);
    EXPECT_EQ(cpu.PC.w, 0x3002);

    poke(code, {0x8D, 0xFF, 0xFD});  // -3,PCR with a 16-bit offset: PC' = 0x3003
    cpu.PC.w = code;
    EXPECT_EQ(indexed_address_at_pc(), 0x3000);
    EXPECT_EQ(cpu.PC.w, 0x3003);
}

TEST_F(CpuAddressing, IndirectPostIncrementReadsThePointerAtTheOldRegister)
{
    cpu.Y.w = 0x2000;
    poke_word(0x2000, 0x6789);
    poke_word(0x2002, 0x1111);
    poke(code, 0xB1);  // [,Y++]
    cpu.PC.w = code;
    EXPECT_EQ(indexed_address_at_pc(), 0x6789);
    EXPECT_EQ(cpu.Y.w, 0x2002);
    EXPECT_EQ(cpu.PC.w, code + 1);
}

TEST_F(CpuAddressing, IndirectPreDecrementReadsThePointerAtTheNewRegister)
{
    cpu.U.w = 0x2004;
    poke_word(0x2002, 0x4321);
    poke_word(0x2004, 0x1111);
    poke(code, 0xD3);  // [,--U]
    cpu.PC.w = code;
    EXPECT_EQ(indexed_address_at_pc(), 0x4321);
    EXPECT_EQ(cpu.U.w, 0x2002);
}

TEST_F(CpuAddressing, ExtendedIndirectIgnoresTheRegisterBits)
{
    poke_word(0x2345, 0xABCD);
    for (uint8_t postbyte : {0x9F, 0xBF, 0xDF, 0xFF}) {
        SCOPED_TRACE(testing::Message() << "postbyte 0x" << std::hex << int(postbyte));
        const Registers before = registers();
        poke(code, {postbyte, 0x23, 0x45});
        cpu.PC.w = code;
        EXPECT_EQ(indexed_address_at_pc(), 0xABCD);
        Registers expected = before;
        expected.PC = code + 3;
        EXPECT_EQ(registers(), expected);
    }
}

TEST_F(CpuAddressing, UndefinedPostbytesReadNoOffsetAndNoPointer)
{
    cpu.X.w = 0x0100;
    poke(code, {0x87, 0x55, 0x66});
    cpu.PC.w = code;
    EXPECT_EQ(indexed_address_at_pc(), 0x0087);  // 0x0100 - 121
    EXPECT_EQ(cpu.PC.w, code + 1);
    EXPECT_EQ(cpu.X.w, 0x0100);

    // The [,Y+] slot: Y - 16, and the word there is not fetched. The target is the
    // read probe, so a pointer read would show.
    arm_read_probe();
    cpu.Y.w = read_probe + 16;
    poke(code, 0xB0);
    cpu.PC.w = code;
    EXPECT_EQ(indexed_address_at_pc(), read_probe);
    EXPECT_EQ(cpu.Y.w, read_probe + 16);
    EXPECT_FALSE(read_probe_hit());
}

TEST_F(CpuAddressing, DirectAddressUsesDpAsHighByte)
{
    cpu.DP = 0x20;
    poke(code, 0x7F);
    cpu.PC.w = code;
    EXPECT_EQ(direct_address_at_pc(), 0x207F);
    EXPECT_EQ(cpu.DP, 0x20);
    EXPECT_EQ(cpu.PC.w, code + 1);

    poke(code, 0xFF);
    cpu.PC.w = code;
    EXPECT_EQ(direct_address_at_pc(), 0x20FF);
    EXPECT_EQ(cpu.DP, 0x20);
}

TEST_F(CpuAddressing, FetchWordIsBigEndianAndWrapsPastTheTopOfMemory)
{
    poke(code, {0x12, 0x34});
    cpu.PC.w = code;
    EXPECT_EQ(word_at_pc(), 0x1234);
    EXPECT_EQ(cpu.PC.w, code + 2);

    poke(0xFFFF, 0xAB);
    poke(0x0000, 0xCD);
    cpu.PC.w = 0xFFFF;
    EXPECT_EQ(word_at_pc(), 0xABCD);
    EXPECT_EQ(cpu.PC.w, 0x0001);
}

// This reset differs from the 6809's own: F stays clear and DP is kept.
TEST_F(CpuAddressing, ResetLoadsTheVectorSetsIOnlyAndKeepsEveryOtherRegister)
{
    poke_word(0xFFFE, 0xF123);
    for (uint8_t cc_before : {0x00, 0xFF, 0x40}) {
        SCOPED_TRACE(testing::Message() << "CC before 0x" << std::hex << int(cc_before));
        const Registers before{0x11, 0x22, 0x33, cc_before, 0x4455, 0x6677, 0x8899, 0xAABB, 0xCCDD};
        set_registers(before);
        cpu_reset();
        Registers expected = before;
        expected.PC = 0xF123;
        expected.CC = 0x10;
        EXPECT_EQ(registers(), expected);
    }
}
