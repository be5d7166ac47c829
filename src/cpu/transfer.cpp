/*
 * Moves or exchanges two registers of the machine's register file. Each nibble of the postbyte is
 * looked up as a word register and as a byte register, and the pointers that are not null decide
 * the width of the move.
 */
#include "cpu/transfer.h"

#include "cpu/cpu_state.h"

namespace {

// Codes 0-5: D X Y U S PC; codes 8-B: A B CC DP; the others name no register.
uint16_t* word_register(unsigned code)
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

uint8_t* byte_register(unsigned code)
{
    switch (code) {
    case 0x8: return &cpu.D.hi;
    case 0x9: return &cpu.D.lo;
    case 0xA: return &cpu.CC;
    case 0xB: return &cpu.DP;
    default: return nullptr;
    }
}

template <typename T>
void move(T* first, T* second, bool exchange)
{
    // Saved first, since an exchange overwrites *first before *second is written.
    T value = *first;
    if (exchange)
        *first = *second;
    *second = value;
}

uint16_t move_registers(uint8_t postbyte, uint16_t pc, bool exchange)
{
    const unsigned first = postbyte >> 4;
    const unsigned second = postbyte & 0x0F;
    if (first == second)
        return pc;
    // Stored before the move, so that a pair naming PC reads the address after the postbyte and
    // the return below picks up a PC the move wrote.
    cpu.PC.w = pc;
    uint16_t* first_word = word_register(first);
    uint16_t* second_word = word_register(second);
    uint8_t* first_byte = byte_register(first);
    uint8_t* second_byte = byte_register(second);
    // Mixed widths move nothing: 0x18 names X and A, so neither test holds.
    if (first_word && second_word)
        move(first_word, second_word, exchange);
    else if (first_byte && second_byte)
        move(first_byte, second_byte, exchange);
    return cpu.PC.w;
}

}  // namespace

uint16_t exchange_registers(uint8_t postbyte, uint16_t pc) { return move_registers(postbyte, pc, true); }
uint16_t transfer_register(uint8_t postbyte, uint16_t pc) { return move_registers(postbyte, pc, false); }
