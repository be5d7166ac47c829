// make-busy-snapshot OUT.mr5
//
// Writes a snapshot whose program keeps every part of a frame busy: every third
// instruction stores into video memory (so the frame buffer is redrawn byte by byte),
// every 16th pass toggles the sound bit through system PIA port B, and every sweep of
// the screen flips port A, which switches the video plane (so both the pixel and the
// colour plane are written) and repaints the border. It is the workload for
// `mo5-run --bench`.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr size_t memory_size = 0x10000;
constexpr size_t colour_plane_size = 0x2000;
constexpr uint16_t program_start = 0xC000;
constexpr uint16_t irq_handler = 0xC024;
constexpr uint16_t stack_top = 0x9F00;

// Hand-assembled 6809 code at 0xC000. One pass of the loop is nine instructions with
// the stores at 1, 4 and 7; the sound block and the wrap block are three instructions
// each, so the rhythm holds across them too.
const uint8_t program[] = {
    0x8E, 0x00, 0x00,  // C000  LDX  #$0000     video pointer
    0x4F,              // C003  CLRA            pattern
    0x5F,              // C004  CLRB            pass counter, in steps of 16
    // loop:
    0xA7, 0x80,        // C005  STA  ,X+        video store
    0xCB, 0x10,        // C007  ADDB #$10       carry every 16th pass
    0x24, 0x05,        // C009  BCC  $C010      stores leave C alone: it survives to here
    0x73, 0xA7, 0xC1,  // C00B  COM  $A7C1      port B: sound bit toggles
    0x12,              // C00E  NOP
    0x12,              // C00F  NOP
    0xA7, 0x80,        // C010  STA  ,X+        video store
    0x4C,              // C012  INCA            next pattern (INC keeps C)
    0x8C, 0x1F, 0x3D,  // C013  CMPX #$1F3D     C while the next pass stays below 8000
    0xA7, 0x80,        // C016  STA  ,X+        video store (keeps C)
    0x31, 0x21,        // C018  LEAY 1,Y        pass count, for a --state reader (keeps C)
    0x25, 0xE9,        // C01A  BCS  $C005
    // end of the screen:
    0x8E, 0x00, 0x00,  // C01C  LDX  #$0000
    0x73, 0xA7, 0xC0,  // C01F  COM  $A7C0      port A: other video plane, other border
    0x20, 0xE1,        // C022  BRA  $C005
    // irq_handler:
    0x3B,              // C024  RTI             never reached while I is set
};

void put_word(std::vector<uint8_t>& memory, uint16_t address, uint16_t value)
{
    memory[address] = static_cast<uint8_t>(value >> 8);  // the 6809 is big-endian
    memory[address + 1] = static_cast<uint8_t>(value);
}

std::vector<uint8_t> memory_image()
{
    std::vector<uint8_t> memory(memory_size, 0);
    std::memcpy(&memory[program_start], program, sizeof program);
    // Every vector but reset leads to the RTI, in case a program change clears I.
    for (uint16_t vector = 0xFFF2; vector < 0xFFFE; vector += 2)
        put_word(memory, vector, irq_handler);
    put_word(memory, 0xFFFE, program_start);
    memory[0xA7C0] = 0x00;  // port A: colour plane, border 0
    memory[0xA7C1] = 0x00;  // port B: sound bit clear
    memory[0xA7C2] = 0x04;  // control A: 0xA7C0 is port A data
    memory[0xA7C3] = 0x04;  // control B: 0xA7C1 is port B data
    memory[0xA7CB] = 0x00;  // no cartridge banks
    return memory;
}

void append_word_low_first(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

std::vector<uint8_t> snapshot_bytes()
{
    std::vector<uint8_t> out = memory_image();
    out.insert(out.end(), colour_plane_size, 0x70);  // white on black until the program writes
    out.push_back(0x00);  // A
    out.push_back(0x00);  // B
    out.push_back(0x50);  // CC: I and F set, so the end-of-frame IRQ is ignored
    out.push_back(0x00);  // DP
    append_word_low_first(out, 0x0000);  // X
    append_word_low_first(out, 0x0000);  // Y
    append_word_low_first(out, 0x0000);  // U
    append_word_low_first(out, stack_top);  // S
    append_word_low_first(out, program_start);  // PC
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: make-busy-snapshot OUT.mr5\n");
        return 2;
    }
    std::vector<uint8_t> bytes = snapshot_bytes();
    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "make-busy-snapshot: cannot write %s: %s\n", argv[1], std::strerror(errno));
        return 2;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "make-busy-snapshot: cannot write %s\n", argv[1]);
        std::remove(argv[1]);
        return 2;
    }
    return 0;
}
