// The register file as the run loop holds it: a copy in host registers, handed from
// one instruction to the next (see cpu_run), instead of the machine's register file in
// memory. D, X, S and CC travel in the chain's arguments; Y, U and DP, used less, stay
// in the machine's register file, which the copy names for them.
#pragma once

#include "cpu/cpu_state.h"

// The chain's control word: CC in bits 0-7, the number of steps the chain may still run
// after the current one above them. CC is kept there rather than apart so that a flag
// update is one operation on the word.
constexpr unsigned chain_steps_shift = 8;
constexpr uint64_t chain_one_step = uint64_t{1} << chain_steps_shift;

struct ChainControl {
    uint64_t word;

    HOT_INLINE operator uint8_t() const { return static_cast<uint8_t>(word); }
    HOT_INLINE ChainControl& operator=(uint8_t value)
    {
        word = (word & ~uint64_t{0xFF}) | value;
        return *this;
    }
    HOT_INLINE ChainControl& operator|=(uint8_t value)
    {
        word |= value;
        return *this;
    }
    HOT_INLINE ChainControl& operator&=(uint8_t value)
    {
        word &= ~uint64_t{0xFF} | value;
        return *this;
    }
};

struct RegisterCopy {
    Reg16 D;
    Reg16 X;
    Reg16 S;
    Reg16 PC;
    Reg16 operand_word;
    ChainControl CC;
    Reg16& Y = cpu.Y;
    Reg16& U = cpu.U;
    Reg16& direct_address = cpu.direct_address;
};

// Accesses outside plain memory go through the whole bus, with instruction_count set
// to the running step's number first (control is the chain's control word).
extern "C" uint32_t chained_read8_slow(uint32_t address, uint64_t control);
extern "C" uint32_t chained_read16_slow(uint32_t address, uint64_t control);
extern "C" void chained_write8_slow(uint32_t address, uint64_t control, uint32_t value);
extern "C" void chained_write16_slow(uint32_t address, uint64_t control, uint32_t value);

// On x86-64 they are called through stubs that keep every general register (see
// chained_bus.cpp), so that a handler keeps its values in caller-saved registers and
// saves none at its entry just in case. The call steps over the red zone below the
// stack pointer, which the handler may be using.
#if defined(__x86_64__) && defined(__GNUC__)
#define SLOW_CALL_CLOBBERS "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", \
    "xmm8", "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15"

HOT_INLINE uint32_t call_slow_read(void (*stub)(), uint32_t address, uint64_t control)
{
    uint32_t value;
    asm volatile("lea -128(%%rsp), %%rsp\n\tcall *%[stub]\n\tlea 128(%%rsp), %%rsp"
                 : "=a"(value)
                 : [stub] "r"(stub), "D"(address), "S"(control)
                 : SLOW_CALL_CLOBBERS);
    return value;
}

HOT_INLINE void call_slow_write(void (*stub)(), uint32_t address, uint64_t control, uint32_t value)
{
    asm volatile("lea -128(%%rsp), %%rsp\n\tcall *%[stub]\n\tlea 128(%%rsp), %%rsp"
                 :
                 : [stub] "r"(stub), "D"(address), "S"(control), "d"(value)
                 : SLOW_CALL_CLOBBERS);
}

extern "C" void chained_read8_stub();
extern "C" void chained_read16_stub();
extern "C" void chained_write8_stub();
extern "C" void chained_write16_stub();

HOT_INLINE uint8_t bus_read8_slow(uint32_t address, uint64_t control)
{
    return static_cast<uint8_t>(call_slow_read(chained_read8_stub, address, control));
}
HOT_INLINE uint16_t bus_read16_slow(uint32_t address, uint64_t control)
{
    return static_cast<uint16_t>(call_slow_read(chained_read16_stub, address, control));
}
HOT_INLINE void bus_write8_slow(uint32_t address, uint64_t control, uint32_t value)
{
    call_slow_write(chained_write8_stub, address, control, value);
}
HOT_INLINE void bus_write16_slow(uint32_t address, uint64_t control, uint32_t value)
{
    call_slow_write(chained_write16_stub, address, control, value);
}
#else
HOT_INLINE uint8_t bus_read8_slow(uint32_t address, uint64_t control)
{
    return static_cast<uint8_t>(chained_read8_slow(address, control));
}
HOT_INLINE uint16_t bus_read16_slow(uint32_t address, uint64_t control)
{
    return static_cast<uint16_t>(chained_read16_slow(address, control));
}
HOT_INLINE void bus_write8_slow(uint32_t address, uint64_t control, uint32_t value)
{
    chained_write8_slow(address, control, value);
}
HOT_INLINE void bus_write16_slow(uint32_t address, uint64_t control, uint32_t value)
{
    chained_write16_slow(address, control, value);
}
#endif

HOT_INLINE uint8_t bus_read8(RegisterCopy& copy, uint32_t address)
{
    address &= 0xFFFF;
    const uint8_t* page = bus_map.read[address >> 12];
    if (page) [[likely]]
        return page[address & 0xFFF];
    return bus_read8_slow(address, copy.CC.word);
}

HOT_INLINE uint16_t bus_read16(RegisterCopy& copy, uint32_t address)
{
    address &= 0xFFFF;
    if (const uint8_t* word = plain_word_to_read(address)) [[likely]]
        return load_word(word);
    return bus_read16_slow(address, copy.CC.word);
}

HOT_INLINE void bus_write8(RegisterCopy& copy, uint32_t address, uint32_t value)
{
    address &= 0xFFFF;
    uint8_t* page = bus_map.write[address >> 12];
    if (page) [[likely]] {
        page[address & 0xFFF] = static_cast<uint8_t>(value);
        return;
    }
    bus_write8_slow(address, copy.CC.word, value);
}

HOT_INLINE void bus_write16(RegisterCopy& copy, uint32_t address, uint32_t value)
{
    address &= 0xFFFF;
    if (uint8_t* word = plain_word_to_write(address)) [[likely]] {
        store_word(word, value);
        return;
    }
    bus_write16_slow(address, copy.CC.word, value);
}

// The number of the chain's last step, set by cpu_run.
extern int32_t chain_last_step;
