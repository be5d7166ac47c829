// Indexed-mode postbyte decoding. Inline: nearly every loop in a 6809 program runs
// through it.
#pragma once

#include "cpu/byte_cases.h"
#include "cpu/cpu_state.h"

// The register selected by postbyte bits 6-5: X, Y, U, S.
template <unsigned SELECT, typename Cpu>
HOT_INLINE uint16_t& index_register(Cpu& cpu)
{
    if constexpr (SELECT == 0) return cpu.X.w;
    else if constexpr (SELECT == 1) return cpu.Y.w;
    else if constexpr (SELECT == 2) return cpu.U.w;
    else return cpu.S.w;
}

// Offset of the postbytes that have no defined form: bits 6-5 cleared and, when bit 4
// is then set, bits 7-5 set, read as a signed byte. For bit 7 clear this is the
// 5-bit offset of the short form.
HOT_INLINE uint16_t fallback_offset(uint8_t postbyte)
{
    uint8_t b = postbyte & 0x9F;
    if (b & 0x10)
        b |= 0xE0;
    return static_cast<uint16_t>(static_cast<int8_t>(b));
}

HOT_INLINE uint16_t signed_byte(uint8_t b) { return static_cast<uint16_t>(static_cast<int8_t>(b)); }

// One postbyte's form, with the postbyte known when compiling: the register and the
// form fold away, leaving a few instructions per case.
template <unsigned POSTBYTE, typename Cpu, typename Code>
HOT_INLINE uint16_t indexed_form(Cpu& cpu, Code& code)
{
    constexpr uint8_t postbyte = POSTBYTE;
    uint16_t& R = index_register<(postbyte >> 5) & 3>(cpu);
    const uint8_t A = static_cast<uint8_t>(cpu.D.w >> 8);
    const uint8_t B = static_cast<uint8_t>(cpu.D.w);
    if constexpr (!(postbyte & 0x80))
        return static_cast<uint16_t>(R + fallback_offset(postbyte));
    [[maybe_unused]] uint16_t ea;
    switch (postbyte & 0x1F) {
    case 0x00: ea = R; R = static_cast<uint16_t>(R + 1); return ea;
    case 0x01: ea = R; R = static_cast<uint16_t>(R + 2); return ea;
    case 0x02: R = static_cast<uint16_t>(R - 1); return R;
    case 0x03: R = static_cast<uint16_t>(R - 2); return R;
    case 0x04: return R;
    case 0x05: return static_cast<uint16_t>(R + signed_byte(B));
    case 0x06: return static_cast<uint16_t>(R + signed_byte(A));
    case 0x08: return static_cast<uint16_t>(R + signed_byte(fetch_byte(code)));
    case 0x09: return static_cast<uint16_t>(R + fetch_word(cpu, code));
    case 0x0B: return static_cast<uint16_t>(R + cpu.D.w);
    case 0x0C: {
        uint16_t offset = signed_byte(fetch_byte(code));
        return static_cast<uint16_t>(code.pc + offset);
    }
    case 0x0D: {
        uint16_t offset = fetch_word(cpu, code);
        return static_cast<uint16_t>(code.pc + offset);
    }
    case 0x11: ea = R; R = static_cast<uint16_t>(R + 2); return bus_read16(cpu, ea);
    case 0x13: R = static_cast<uint16_t>(R - 2); return bus_read16(cpu, R);
    case 0x14: return bus_read16(cpu, R);
    case 0x15: return bus_read16(cpu, static_cast<uint16_t>(R + signed_byte(B)));
    case 0x16: return bus_read16(cpu, static_cast<uint16_t>(R + signed_byte(A)));
    case 0x18: return bus_read16(cpu, static_cast<uint16_t>(R + signed_byte(fetch_byte(code))));
    case 0x19: return bus_read16(cpu, static_cast<uint16_t>(R + fetch_word(cpu, code)));
    case 0x1B: return bus_read16(cpu, static_cast<uint16_t>(R + cpu.D.w));
    case 0x1C: {
        uint16_t offset = signed_byte(fetch_byte(code));
        return bus_read16(cpu, static_cast<uint16_t>(code.pc + offset));
    }
    case 0x1D: {
        uint16_t offset = fetch_word(cpu, code);
        return bus_read16(cpu, static_cast<uint16_t>(code.pc + offset));
    }
    case 0x1F: return bus_read16(cpu, fetch_word(cpu, code));
    default:  // 0x07, 0x0A, 0x0E, 0x0F, 0x10, 0x12, 0x17, 0x1A, 0x1E: undefined forms
        return static_cast<uint16_t>(R + fallback_offset(postbyte));
    }
}

// Consumes the postbyte and its offset bytes; one jump on the whole postbyte.
template <typename Cpu, typename Code>
HOT_INLINE uint16_t indexed_address(Cpu& cpu, Code& code)
{
    uint8_t postbyte = fetch_byte(code);
    switch (postbyte) {
#define INDEXED_CASE(n) case (n): return indexed_form<(n)>(cpu, code);
        EVERY_BYTE_CASE(INDEXED_CASE)
#undef INDEXED_CASE
    }
    __builtin_unreachable();
}

inline uint16_t indexed_address()
{
    BusCode code{cpu.PC.w};
    uint16_t address = indexed_address(cpu, code);
    cpu.PC.w = code.pc;
    return address;
}
