// Indexed-mode postbyte decoding. Inline: nearly every loop in a 6809 program runs
// through it.
#pragma once

#include "cpu/cpu_state.h"

// The register selected by postbyte bits 6-5: X, Y, U, S.
inline uint16_t& index_register(uint8_t postbyte)
{
    switch ((postbyte >> 5) & 3) {
    case 0: return cpu.X.w;
    case 1: return cpu.Y.w;
    case 2: return cpu.U.w;
    default: return cpu.S.w;
    }
}

// Offset of the postbytes that have no defined form: bits 6-5 cleared and, when bit 4
// is then set, bits 7-5 set, read as a signed byte. For bit 7 clear this is the
// 5-bit offset of the short form.
inline uint16_t fallback_offset(uint8_t postbyte)
{
    uint8_t b = postbyte & 0x9F;
    if (b & 0x10)
        b |= 0xE0;
    return static_cast<uint16_t>(static_cast<int8_t>(b));
}

inline uint16_t signed_byte(uint8_t b) { return static_cast<uint16_t>(static_cast<int8_t>(b)); }

inline uint16_t indexed_address()
{
    uint8_t postbyte = fetch_byte();
    uint16_t& R = index_register(postbyte);
    if (!(postbyte & 0x80))
        return static_cast<uint16_t>(R + fallback_offset(postbyte));
    uint16_t ea;
    switch (postbyte & 0x1F) {
    case 0x00: ea = R; R = static_cast<uint16_t>(R + 1); return ea;
    case 0x01: ea = R; R = static_cast<uint16_t>(R + 2); return ea;
    case 0x02: R = static_cast<uint16_t>(R - 1); return R;
    case 0x03: R = static_cast<uint16_t>(R - 2); return R;
    case 0x04: return R;
    case 0x05: return static_cast<uint16_t>(R + signed_byte(cpu.D.lo));
    case 0x06: return static_cast<uint16_t>(R + signed_byte(cpu.D.hi));
    case 0x08: return static_cast<uint16_t>(R + signed_byte(fetch_byte()));
    case 0x09: return static_cast<uint16_t>(R + fetch_word());
    case 0x0B: return static_cast<uint16_t>(R + cpu.D.w);
    case 0x0C: {
        uint16_t offset = signed_byte(fetch_byte());
        return static_cast<uint16_t>(cpu.PC.w + offset);
    }
    case 0x0D: {
        uint16_t offset = fetch_word();
        return static_cast<uint16_t>(cpu.PC.w + offset);
    }
    case 0x11: ea = R; R = static_cast<uint16_t>(R + 2); return mem_read_u16(ea);
    case 0x13: R = static_cast<uint16_t>(R - 2); return mem_read_u16(R);
    case 0x14: return mem_read_u16(R);
    case 0x15: return mem_read_u16(static_cast<uint16_t>(R + signed_byte(cpu.D.lo)));
    case 0x16: return mem_read_u16(static_cast<uint16_t>(R + signed_byte(cpu.D.hi)));
    case 0x18: return mem_read_u16(static_cast<uint16_t>(R + signed_byte(fetch_byte())));
    case 0x19: return mem_read_u16(static_cast<uint16_t>(R + fetch_word()));
    case 0x1B: return mem_read_u16(static_cast<uint16_t>(R + cpu.D.w));
    case 0x1C: {
        uint16_t offset = signed_byte(fetch_byte());
        return mem_read_u16(static_cast<uint16_t>(cpu.PC.w + offset));
    }
    case 0x1D: {
        uint16_t offset = fetch_word();
        return mem_read_u16(static_cast<uint16_t>(cpu.PC.w + offset));
    }
    case 0x1F: return mem_read_u16(fetch_word());
    default:  // 0x07, 0x0A, 0x0E, 0x0F, 0x10, 0x12, 0x17, 0x1A, 0x1E: undefined forms
        return static_cast<uint16_t>(R + fallback_offset(postbyte));
    }
}
