// The disassembler reads the assembler's instruction table the other way: what it
// writes, mo5-asm assembles back to the very bytes it read, for every opcode of the
// three pages, every indexed postbyte, and every line of the assembler's own tables.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "asm_fixture.h"
#include "decoder.h"
#include "disassembly.h"
#include "encoding_cases.h"
#include "instruction_text.h"

namespace {

constexpr uint16_t image_start = 0x2000;

// Disassembles the bytes placed at image_start and assembles the text again.
struct RoundTrip {
    std::string source;
    AsmRun run;
    std::vector<uint8_t> original;
    std::vector<uint8_t> back;
};

RoundTrip round_trip(const std::vector<uint8_t>& bytes, bool labels = false)
{
    RoundTrip trip;
    std::vector<uint8_t> memory(0x10000, 0);
    std::copy(bytes.begin(), bytes.end(), memory.begin() + image_start);
    DisassemblyRequest request;
    request.memory = &memory;
    request.from = image_start;
    request.to = image_start + static_cast<uint32_t>(bytes.size()) - 1;
    request.labels = labels;
    request.title = "round trip";
    trip.source = disassemble_range(request);
    trip.run = assemble_text(trip.source);
    trip.original = bytes;
    if (trip.run.ok)
        trip.back.assign(trip.run.image.memory.begin() + image_start,
                         trip.run.image.memory.begin() + image_start + bytes.size());
    return trip;
}

// The first line of the disassembly whose bytes differ, for the failure message.
std::string first_difference(const RoundTrip& trip)
{
    for (size_t i = 0; i < trip.original.size() && i < trip.back.size(); ++i) {
        if (trip.original[i] != trip.back[i]) {
            char address[8];
            std::snprintf(address, sizeof address, "%04X", static_cast<unsigned>(image_start + i));
            size_t at = trip.source.rfind(std::string("; ") + address, std::string::npos);
            for (size_t back = i; at == std::string::npos && back > 0; --back) {
                std::snprintf(address, sizeof address, "%04X", static_cast<unsigned>(image_start + back - 1));
                at = trip.source.find(std::string("; ") + address);
            }
            size_t line = at == std::string::npos ? 0 : trip.source.rfind('\n', at) + 1;
            return "at " + std::string(address) + ": " + trip.source.substr(line, trip.source.find('\n', line) - line);
        }
    }
    return "";
}

void expect_round_trip(const std::vector<uint8_t>& bytes, bool labels = false)
{
    RoundTrip trip = round_trip(bytes, labels);
    ASSERT_TRUE(trip.run.ok) << trip.run.errors;
    EXPECT_EQ(hex_bytes(trip.back), hex_bytes(trip.original)) << first_difference(trip);
}

std::vector<uint8_t> bytes_of(const std::string& line)
{
    AsmRun run = assemble_text("        ORG $3000\n        " + line + "\n");
    EXPECT_TRUE(run.ok) << line << ": " << run.errors;
    return run.assembly.bytes;
}

std::string text_of(std::vector<uint8_t> bytes, uint16_t address = 0x3000)
{
    return instruction_line(decode_instruction(address, bytes.data(), static_cast<int>(bytes.size())), nullptr);
}

std::vector<int32_t> table_opcodes()
{
    std::vector<int32_t> opcodes;
    for (const InstructionEntry* entry = instruction_table_begin(); entry != instruction_table_end(); ++entry) {
        for (int32_t opcode : {entry->inherent_or_immediate, entry->direct, entry->indexed, entry->extended}) {
            if (opcode != no_opcode)
                opcodes.push_back(opcode);
        }
    }
    return opcodes;
}

void push_opcode(std::vector<uint8_t>& bytes, int32_t opcode)
{
    if (opcode > 0xFF)
        bytes.push_back(static_cast<uint8_t>(opcode >> 8));
    bytes.push_back(static_cast<uint8_t>(opcode));
}

// Every byte value of the three pages as an opcode, each followed by operand bytes,
// one after the other: what decodes as an instruction comes back whole, the rest as
// FCB bytes.
TEST(Disassembler, EveryOpcodeOfTheThreePagesComesBack)
{
    for (int page : {0, 0x10, 0x11}) {
        std::vector<uint8_t> bytes;
        for (int opcode = 0; opcode < 256; ++opcode) {
            if (page != 0)
                bytes.push_back(static_cast<uint8_t>(page));
            bytes.push_back(static_cast<uint8_t>(opcode));
            // An indexed postbyte of a 16-bit offset, and bytes that are operands of
            // every other mode.
            bytes.insert(bytes.end(), {0x89, 0x12, 0x34, 0x12});
        }
        SCOPED_TRACE(page);
        expect_round_trip(bytes);
    }
}

TEST(Disassembler, DecodesExactlyTheOpcodesOfTheTable)
{
    std::set<int32_t> table;
    for (int32_t opcode : table_opcodes())
        table.insert(opcode);
    std::set<int32_t> decoded;
    for (int page : {0, 0x10, 0x11}) {
        for (int opcode = 0; opcode < 256; ++opcode) {
            if (page == 0 && (opcode == 0x10 || opcode == 0x11))
                continue;
            int32_t full = page << 8 | opcode;
            // The operand 0x89 is A,B for EXG and TFR.
            uint8_t bytes[6] = {static_cast<uint8_t>(page), static_cast<uint8_t>(opcode), 0x89, 0, 0, 0};
            const uint8_t* start = page != 0 ? bytes : bytes + 1;
            DecodedInstruction instruction = decode_instruction(0x3000, start, 5);
            if (instruction.entry != nullptr)
                decoded.insert(full);
        }
    }
    EXPECT_EQ(decoded, table);
}

// The postbytes that the assembler writes, from every indexed operand text it knows.
std::set<int> assembler_postbytes()
{
    std::vector<std::string> operands;
    for (std::string reg : {"X", "Y", "U", "S"}) {
        const std::vector<std::string> either = {",", "A,", "B,", "D,", ",--", "<0,", ">0,"};
        for (const std::string& form : either) {
            operands.push_back(form + reg);
            operands.push_back("[" + form + reg + "]");
        }
        operands.push_back("," + reg + "++");
        operands.push_back("[," + reg + "++]");
        operands.push_back("," + reg + "+");  // no indirect form of these two
        operands.push_back(",-" + reg);
        for (int n = -16; n <= 15; ++n)
            operands.push_back(std::to_string(n) + "," + reg);  // 5 bits, never indirect
    }
    for (const char* pc : {"<*,PCR", ">*,PCR", "[<*,PCR]", "[>*,PCR]", "[$1234]"})
        operands.push_back(pc);
    std::set<int> postbytes;
    for (const std::string& operand : operands) {
        std::vector<uint8_t> bytes = bytes_of("LDA " + operand);
        if (bytes.size() >= 2)
            postbytes.insert(bytes[1]);
    }
    return postbytes;
}

TEST(Disassembler, DecodesExactlyThePostbytesTheAssemblerWrites)
{
    std::set<int> written = assembler_postbytes();
    for (int postbyte = 0; postbyte < 256; ++postbyte) {
        std::vector<uint8_t> bytes = {0xA6, static_cast<uint8_t>(postbyte), 0x12, 0x34};
        DecodedInstruction instruction = decode_instruction(0x3000, bytes.data(), 4);
        bool zero_5_bit = (postbyte & 0x9F) == 0;  // 0,R in 5 bits: written as ,R instead
        EXPECT_EQ(instruction.entry != nullptr, written.count(postbyte) > 0 && !zero_5_bit)
            << std::hex << postbyte << " " << instruction.note;
        if (instruction.entry == nullptr) {
            EXPECT_FALSE(instruction.note.empty()) << std::hex << postbyte;
        }
    }
}

// Each indexed opcode of the three pages with every postbyte, and the offsets at the
// edges of each size, where the assembler's own choice of size differs.
TEST(Disassembler, EveryIndexedPostbyteOfEveryIndexedOpcodeComesBack)
{
    const std::vector<std::vector<uint8_t>> offsets = {
        {0x00, 0x00}, {0x0F, 0x7F}, {0xF0, 0x80}, {0x7F, 0xFF}, {0x80, 0x00}, {0xFF, 0x80}, {0x00, 0x10},
    };
    for (const InstructionEntry* entry = instruction_table_begin(); entry != instruction_table_end(); ++entry) {
        if (entry->indexed == no_opcode || (entry != instruction_table_begin() && entry[-1].indexed == entry->indexed))
            continue;  // LSL is ASL
        std::vector<uint8_t> bytes;
        for (int postbyte = 0; postbyte < 256; ++postbyte) {
            for (const std::vector<uint8_t>& offset : offsets) {
                push_opcode(bytes, entry->indexed);
                bytes.push_back(static_cast<uint8_t>(postbyte));
                bytes.insert(bytes.end(), offset.begin(), offset.end());
            }
        }
        SCOPED_TRACE(entry->mnemonic);
        expect_round_trip(bytes);
    }
}

// The lines of the assembler's encoding tests: the bytes of each, disassembled, give
// a line that assembles to the same bytes.
TEST(Disassembler, TheAssemblersTestTablesComeBack)
{
    std::vector<std::string> lines;
    auto take = [&lines](const auto& table) {
        for (const LineCase& c : table)
            lines.push_back(c.line);
    };
    take(inherent_cases);
    take(branch_cases);
    take(indexed_cases);
    take(direct_extended_cases);
    take(register_list_cases);
    for (const OpcodeRow& row : memory_rows) {
        std::string m = row.mnemonic;
        if (*row.immediate)
            lines.push_back(m + (row.word ? " #$1234" : " #$12"));
        if (*row.direct)
            lines.push_back(m + " <$34");
        if (*row.indexed)
            lines.push_back(m + " ,X");
        if (*row.extended)
            lines.push_back(m + " $1234");
    }
    for (const std::string& line : lines) {
        std::vector<uint8_t> bytes = bytes_of(line);
        std::string text = text_of(bytes);
        EXPECT_EQ(hex_bytes(bytes_of(text)), hex_bytes(bytes)) << line << " came back as " << text;
    }
}

struct TextCase {
    std::vector<uint8_t> bytes;
    const char* text;
};

// The text itself: the forcing prefixes only where the assembler needs them.
TEST(Disassembler, WritesTheShortestTextThatKeepsTheBytes)
{
    const TextCase cases[] = {
        {{0x8E, 0x20, 0x00}, "LDX     #$2000"},
        {{0x96, 0x34}, "LDA     <$34"},
        {{0xB6, 0x12, 0x34}, "LDA     $1234"},
        {{0xB6, 0x00, 0x34}, "LDA     >$0034"},  // on the assembler's direct page
        {{0xA6, 0x05}, "LDA     5,X"},
        {{0xA6, 0x88, 0x05}, "LDA     <5,X"},
        {{0xA6, 0x88, 0x40}, "LDA     64,X"},
        {{0xA6, 0x89, 0x00, 0x40}, "LDA     >64,X"},
        {{0xA6, 0x98, 0x05}, "LDA     [5,X]"},
        {{0xA6, 0x98, 0x00}, "LDA     [<0,X]"},
        {{0xA6, 0xC9, 0x01, 0x00}, "LDA     256,U"},
        {{0xA6, 0xE3}, "LDA     ,--S"},
        {{0xA6, 0x9F, 0xFF, 0xFE}, "LDA     [$FFFE]"},
        {{0x30, 0x8C, 0x10}, "LEAX    $3013,PCR"},
        {{0x30, 0x8D, 0x00, 0x10}, "LEAX    >$3014,PCR"},
        {{0x20, 0xFE}, "BRA     $3000"},
        {{0x10, 0x27, 0x01, 0x00}, "LBEQ    $3104"},
        {{0x1F, 0x8B}, "TFR     A,DP"},
        {{0x34, 0x76}, "PSHS    A,B,X,Y,U"},
        {{0x36, 0x40}, "PSHU    S"},
        {{0x35, 0x00}, "PULS    #$00"},
        {{0x10, 0x3F}, "SWI2"},
        {{0x01}, "FCB     $01"},
        {{0xA6, 0x00}, "FCB     $A6"},        // a 5-bit offset of 0
        {{0xA6, 0x87}, "FCB     $A6"},        // no such postbyte
        {{0x1E, 0x8C}, "FCB     $1E"},        // no register 12
        {{0x1E, 0x18}, "FCB     $1E"},        // X with A
        {{0x10, 0x12}, "FCB     $10"},        // no NOP on page 0x10
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(text_of(c.bytes), c.text) << hex_bytes(c.bytes);
}

TEST(Disassembler, BytesCutOffByTheEndAreNoInstruction)
{
    std::vector<uint8_t> bytes = {0x10, 0x8E, 0x12};
    DecodedInstruction instruction = decode_instruction(0x3000, bytes.data(), 3);
    EXPECT_EQ(instruction.entry, nullptr);
    EXPECT_EQ(instruction.length, 1);
}

// Around the end of the address space a short branch has no target the assembler can
// write, and an 8-bit PC-relative offset is written as n,PC.
TEST(Disassembler, WrapsAroundTheAddressSpaceWithoutLosingBytes)
{
    std::vector<uint8_t> branch = {0x20, 0x10};
    EXPECT_EQ(text_of(branch, 0xFFF8), "FCB     $20");
    std::vector<uint8_t> long_branch = {0x16, 0x00, 0x10};
    EXPECT_EQ(text_of(long_branch, 0xFFF8), "LBRA    $000B");
    std::vector<uint8_t> load = {0xA6, 0x8C, 0x7F};
    EXPECT_EQ(text_of(load, 0xFFF0), "LDA     127,PC");
}

TEST(Disassembler, LabelsTheTargetsOfBranchesAndJumps)
{
    std::vector<uint8_t> bytes = bytes_of("BRA *+4");
    std::vector<uint8_t> more = {0x12, 0x12, 0x7E, 0x20, 0x02, 0xBD, 0x20, 0x00};  // NOP NOP JMP JSR
    bytes.insert(bytes.end(), more.begin(), more.end());
    RoundTrip trip = round_trip(bytes, true);
    EXPECT_NE(trip.source.find("L_2000  BRA     L_2004"), std::string::npos) << trip.source;
    EXPECT_NE(trip.source.find("L_2004  JMP     L_2002"), std::string::npos) << trip.source;
    EXPECT_NE(trip.source.find("JSR     L_2000"), std::string::npos) << trip.source;
    ASSERT_TRUE(trip.run.ok) << trip.run.errors;
    EXPECT_EQ(hex_bytes(trip.back), hex_bytes(trip.original));
}

}  // namespace
