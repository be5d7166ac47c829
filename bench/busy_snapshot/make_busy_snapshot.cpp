// make-busy-snapshot [--cpu-mix MIX.bin] OUT.mr5
//
// Writes a snapshot whose program keeps every part of a frame busy: every third
// instruction stores into video memory (so the frame buffer is redrawn byte by byte),
// every 16th pass toggles the sound bit through system PIA port B, and every sweep of
// the screen flips port A, which switches the video plane (so both the pixel and the
// colour plane are written) and repaints the border. It is the workload for
// `mo5-run --bench`.
//
// With --cpu-mix, the program is instead the processor benchmark's instruction mix
// (bench/data/cpu_mix.bin), loaded and entered at 0x6100: it writes only plain RAM, so
// the frames measure the processor and the bus rather than the picture.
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

// The instruction mix: its origin and entry point, and the stack it sets up itself. Its
// writes stay within 0x2000-0x6FFF, so the RTI for the vectors sits in ROM.
constexpr uint16_t mix_origin = 0x6100;
constexpr uint16_t mix_end = 0x7000;
constexpr uint16_t mix_stack_top = 0x6F00;
constexpr uint16_t mix_irq_handler = 0xC000;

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

// The program's bytes at its origin; every vector but reset leads to an RTI, in case
// the program clears I.
std::vector<uint8_t> memory_image(const std::vector<uint8_t>& code, uint16_t origin, uint16_t rti_address)
{
    std::vector<uint8_t> memory(memory_size, 0);
    std::memcpy(&memory[origin], code.data(), code.size());
    memory[rti_address] = 0x3B;
    for (uint16_t vector = 0xFFF2; vector < 0xFFFE; vector += 2)
        put_word(memory, vector, rti_address);
    put_word(memory, 0xFFFE, origin);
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

std::vector<uint8_t> snapshot_bytes(const std::vector<uint8_t>& code, uint16_t origin, uint16_t rti_address,
                                    uint16_t stack)
{
    std::vector<uint8_t> out = memory_image(code, origin, rti_address);
    out.insert(out.end(), colour_plane_size, 0x70);  // white on black until the program writes
    out.push_back(0x00);  // A
    out.push_back(0x00);  // B
    out.push_back(0x50);  // CC: I and F set, so the end-of-frame IRQ is ignored
    out.push_back(0x00);  // DP
    append_word_low_first(out, 0x0000);  // X
    append_word_low_first(out, 0x0000);  // Y
    append_word_low_first(out, 0x0000);  // U
    append_word_low_first(out, stack);  // S
    append_word_low_first(out, origin);  // PC
    return out;
}

// The whole mix file, or a message on standard error and an empty result.
std::vector<uint8_t> read_mix(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "make-busy-snapshot: cannot read %s: %s\n", path, std::strerror(errno));
        return {};
    }
    std::vector<uint8_t> code(mix_end - mix_origin + 1);
    size_t length = std::fread(code.data(), 1, code.size(), file);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        std::fprintf(stderr, "make-busy-snapshot: cannot read %s\n", path);
        return {};
    }
    if (length == 0 || length > static_cast<size_t>(mix_end - mix_origin)) {
        std::fprintf(stderr, "make-busy-snapshot: %s: %s (the mix must fit in 0x%04X-0x%04X)\n", path,
                     length == 0 ? "empty file" : "too long", mix_origin, mix_end - 1);
        return {};
    }
    code.resize(length);
    return code;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool cpu_mix = argc == 4 && std::strcmp(argv[1], "--cpu-mix") == 0;
    if (!(argc == 2 || cpu_mix) || argv[argc - 1][0] == '-') {
        std::fprintf(stderr, "usage: make-busy-snapshot [--cpu-mix MIX.bin] OUT.mr5\n");
        return 2;
    }
    const char* out_path = argv[argc - 1];
    std::vector<uint8_t> bytes;
    if (cpu_mix) {
        std::vector<uint8_t> code = read_mix(argv[2]);
        if (code.empty())
            return 2;
        bytes = snapshot_bytes(code, mix_origin, mix_irq_handler, mix_stack_top);
    } else {
        bytes = snapshot_bytes(std::vector<uint8_t>(program, program + sizeof program), program_start, irq_handler,
                               stack_top);
    }
    std::FILE* file = std::fopen(out_path, "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "make-busy-snapshot: cannot write %s: %s\n", out_path, std::strerror(errno));
        return 2;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "make-busy-snapshot: cannot write %s\n", out_path);
        std::remove(out_path);
        return 2;
    }
    return 0;
}
