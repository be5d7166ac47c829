// Indexed-mode postbyte decoding. Inline: nearly every loop in a 6809 program runs
// through it.
#pragma once

#include "cpu/code_stream.h"

HOT_INLINE uint16_t signed_byte(uint8_t b) { return static_cast<uint16_t>(static_cast<int8_t>(b)); }

// The register selected by postbyte bits 6-5: X, Y, U, S. Read and written at their
// fixed addresses rather than through a pointer, so that the processor forwards a
// register's last store to its next load at once, as it does for the other registers.
HOT_INLINE uint16_t read_index_register(const CpuState& cpu, unsigned select)
{
    const uint16_t x = cpu.X.w, y = cpu.Y.w, u = cpu.U.w, s = cpu.S.w;
    return select == 0 ? x : select == 1 ? y : select == 2 ? u : s;
}

HOT_INLINE void write_index_register(CpuState& cpu, unsigned select, uint16_t value)
{
    switch (select) {
    case 0: cpu.X.w = value; break;
    case 1: cpu.Y.w = value; break;
    case 2: cpu.U.w = value; break;
    default: cpu.S.w = value; break;
    }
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

// Consumes the postbyte and its offset bytes: the register is chosen at run time, and
// one 32-way jump on bits 4-0 selects the form.
template <typename Code>
HOT_INLINE uint16_t indexed_address(CpuState& cpu, Code& code)
{
    const uint8_t postbyte = fetch_byte(code);
    const unsigned select = (postbyte >> 5) & 3;
    const uint16_t R = read_index_register(cpu, select);
    if (!(postbyte & 0x80))
        return static_cast<uint16_t>(R + fallback_offset(postbyte));
    const uint8_t A = static_cast<uint8_t>(cpu.D.w >> 8);
    const uint8_t B = static_cast<uint8_t>(cpu.D.w);
    uint16_t moved;
    switch (postbyte & 0x1F) {
    case 0x00: write_index_register(cpu, select, static_cast<uint16_t>(R + 1)); return R;
    case 0x01: write_index_register(cpu, select, static_cast<uint16_t>(R + 2)); return R;
    case 0x02: moved = static_cast<uint16_t>(R - 1); write_index_register(cpu, select, moved); return moved;
    case 0x03: moved = static_cast<uint16_t>(R - 2); write_index_register(cpu, select, moved); return moved;
    case 0x04: return R;
    case 0x05: return static_cast<uint16_t>(R + signed_byte(B));
    case 0x06: return static_cast<uint16_t>(R + signed_byte(A));
    case 0x08: return static_cast<uint16_t>(R + signed_byte(fetch_byte(code)));
    case 0x09: return static_cast<uint16_t>(R + fetch_word(code));
    case 0x0B: return static_cast<uint16_t>(R + cpu.D.w);
    case 0x0C: {
        uint16_t offset = signed_byte(fetch_byte(code));
        return static_cast<uint16_t>(code.pc + offset);
    }
    case 0x0D: {
        uint16_t offset = fetch_word(code);
        return static_cast<uint16_t>(code.pc + offset);
    }
    case 0x11: write_index_register(cpu, select, static_cast<uint16_t>(R + 2)); return mem_read_word(R);
    case 0x13: moved = static_cast<uint16_t>(R - 2); write_index_register(cpu, select, moved); return mem_read_word(moved);
    case 0x14: return mem_read_word(R);
    case 0x15: return mem_read_word(static_cast<uint16_t>(R + signed_byte(B)));
    case 0x16: return mem_read_word(static_cast<uint16_t>(R + signed_byte(A)));
    case 0x18: return mem_read_word(static_cast<uint16_t>(R + signed_byte(fetch_byte(code))));
    case 0x19: return mem_read_word(static_cast<uint16_t>(R + fetch_word(code)));
    case 0x1B: return mem_read_word(static_cast<uint16_t>(R + cpu.D.w));
    case 0x1C: {
        uint16_t offset = signed_byte(fetch_byte(code));
        return mem_read_word(static_cast<uint16_t>(code.pc + offset));
    }
    case 0x1D: {
        uint16_t offset = fetch_word(code);
        return mem_read_word(static_cast<uint16_t>(code.pc + offset));
    }
    case 0x1F: return mem_read_word(fetch_word(code));
    default:  // 0x07, 0x0A, 0x0E, 0x0F, 0x10, 0x12, 0x17, 0x1A, 0x1E: undefined forms
        return static_cast<uint16_t>(R + fallback_offset(postbyte));
    }
}
