/*
 * Formats the reports as strings and leaves the printing to the caller. The registers come
 * straight from the global cpu, and memory through peek_byte, so a report does not disturb the
 * machine.
 */
#include "run_output.h"

#include <cstdio>

#include "cpu/cpu_state.h"
#include "machine_view.h"

std::string register_text()
{
    char line[96];
    std::snprintf(line, sizeof line, "A=%02X B=%02X CC=%02X DP=%02X X=%04X Y=%04X U=%04X S=%04X PC=%04X",
                  cpu.D.hi, cpu.D.lo, cpu.CC, cpu.DP, cpu.X.w, cpu.Y.w, cpu.U.w, cpu.S.w,
                  cpu.PC.w);
    return line;
}

std::string format_state() { return register_text() + "\n"; }

std::string format_peek(uint32_t address, uint32_t length)
{
    std::string text;
    char piece[8];
    // One row per 16 bytes, the last one shorter: 20 bytes at 0x5000 give a row 5000: with 16 and
    // a row 5010: with 4.
    for (uint32_t offset = 0; offset < length; offset += 16) {
        // The mask keeps the address to four digits, which piece is sized for.
        std::snprintf(piece, sizeof piece, "%04X:", (address + offset) & 0xFFFF);
        text += piece;
        for (uint32_t i = offset; i < length && i < offset + 16; ++i) {
            std::snprintf(piece, sizeof piece, " %02X", peek_byte(static_cast<uint16_t>(address + i)));
            text += piece;
        }
        text += '\n';
    }
    return text;
}

std::string format_bench(uint64_t instructions, double seconds, uint64_t frames)
{
    // A run too short for the clock still gets finite rates.
    double divisor = seconds > 1e-9 ? seconds : 1e-9;
    char line[192];
    std::snprintf(line, sizeof line,
                  "instructions=%llu seconds=%.4f instructions_per_second=%.0f frames_per_second=%.0f\n",
                  static_cast<unsigned long long>(instructions), seconds, instructions / divisor,
                  frames / divisor);
    return line;
}
