#include "cpu/stack.h"

namespace {

// The 16-bit registers by EXG/TFR code 0x0-0x5, the 8-bit ones by code 0x8-0xB.
uint16_t* word_register(int code)
{
    switch (code) {
    case 0x0: return &cpu.D.w;
    case 0x1: return &cpu.X.w;
    case 0x2: return &cpu.Y.w;
    case 0x3: return &cpu.U.w;
    case 0x4: return &cpu.S.w;
    case 0x5: return &cpu.PC.w;
    default: return nullptr;
    }
}

uint8_t* byte_register(int code)
{
    switch (code) {
    case 0x8: return &cpu.D.hi;
    case 0x9: return &cpu.D.lo;
    case 0xA: return &cpu.CC;
    case 0xB: return &cpu.direct_address.hi;
    default: return nullptr;
    }
}

// Only pairs of the same width and of two different registers do anything.
template <typename Move16, typename Move8>
void move_registers(uint8_t postbyte, Move16 move16, Move8 move8)
{
    int first = postbyte >> 4;
    int second = postbyte & 0x0F;
    if (first == second)
        return;
    uint16_t* w1 = word_register(first);
    uint16_t* w2 = word_register(second);
    if (w1 && w2) {
        move16(*w1, *w2);
        return;
    }
    uint8_t* b1 = byte_register(first);
    uint8_t* b2 = byte_register(second);
    if (b1 && b2)
        move8(*b1, *b2);
}

void enter_interrupt(uint16_t vector)
{
    cpu.CC |= CC_E;
    push_s(0xFF);
    cpu.CC |= CC_I;
    cpu.PC.w = mem_read_u16(vector);
}

}  // namespace

void exchange_registers(uint8_t postbyte)
{
    move_registers(
        postbyte,
        [](uint16_t& a, uint16_t& b) {
            cpu.operand_word.w = a;
            a = b;
            b = cpu.operand_word.w;
        },
        [](uint8_t& a, uint8_t& b) {
            uint8_t t = a;
            a = b;
            b = t;
        });
}

void transfer_register(uint8_t postbyte)
{
    move_registers(
        postbyte, [](uint16_t& from, uint16_t& to) { to = from; }, [](uint8_t& from, uint8_t& to) { to = from; });
}

void enter_swi() { enter_interrupt(0xFFFA); }
void enter_swi2() { enter_interrupt(0xFFF4); }
void enter_swi3() { enter_interrupt(0xFFF2); }

void raise_irq()
{
    if (cpu.CC & CC_I)
        return;
    enter_interrupt(0xFFF8);
}
