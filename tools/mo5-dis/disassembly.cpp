/*
 * Works in passes over the same list of lines: walk cuts the range into instructions and vectors,
 * shown_names collects the names for addresses, and disassemble_range writes the text. The names
 * have to be complete before the first line is written, since a branch can go forward to a label
 * further down. A name that is used but falls on no line start is defined by an EQU ahead of the
 * ORG.
 */
#include "disassembly.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "decoder.h"
#include "instruction_text.h"

namespace {

// Has to equal the address of vector_names[0]: the index into that table is computed from it.
constexpr uint32_t vectors_start = 0xFFF2;
constexpr size_t label_width = 8;
constexpr size_t statement_width = 32;

// For a vector, value holds the handler's address and entry stays null, so the flag has to be
// tested before the line is treated as an instruction.
struct Line {
    DecodedInstruction instruction;
    bool vector = false;  // an FDB of the vector table
};

// High byte first, as the 6809 stores words: C0 10 gives 0xC010. The address may be 0xFFFE at
// most, as the next byte is read too.
uint16_t word_at(const std::vector<uint8_t>& memory, uint32_t address)
{
    return static_cast<uint16_t>((memory[address] << 8) | memory[address + 1]);
}

// The range taken apart into lines. When it ends with the vectors, no instruction runs
// into them.
std::vector<Line> walk(const DisassemblyRequest& request)
{
    const std::vector<uint8_t>& memory = *request.memory;
    // A range that holds only part of the table, say up to 0xFFF9, is decoded as ordinary bytes.
    bool with_vectors = request.from <= vectors_start && request.to == 0xFFFF;
    std::vector<Line> lines;
    // The address is 32 bits wide so that it can step past 0xFFFF and end the loop; 16 bits would
    // wrap to 0 and start again.
    for (uint32_t address = request.from; address <= request.to;) {
        if (with_vectors && address == vectors_start) {
            for (const VectorName& vector : vector_names) {
                Line line{{}, true};
                line.instruction.address = vector.address;
                line.instruction.length = 2;
                line.instruction.bytes[0] = memory[vector.address];
                line.instruction.bytes[1] = memory[vector.address + 1];
                line.instruction.value = word_at(memory, vector.address);
                lines.push_back(line);
            }
            // The seven vectors reach 0xFFFF, the end of the range.
            break;
        }
        // Ahead of the vectors the limit is 0xFFF1. At 0xFFF0 that leaves 2 bytes, so a three-byte
        // instruction there is not decoded, and the walk lands exactly on vectors_start.
        uint32_t limit = with_vectors && address < vectors_start ? vectors_start - 1 : request.to;
        int available = static_cast<int>(std::min<uint32_t>(max_instruction_length, limit - address + 1));
        lines.push_back({decode_instruction(static_cast<uint16_t>(address), &memory[address], available)});
        address += lines.back().instruction.length;
    }
    return lines;
}

std::string label_name(uint16_t address)
{
    char text[8];
    std::snprintf(text, sizeof text, "L_%04X", address);
    return text;
}

// The names the lines show: the symbols, then the vectors' handlers and the targets.
AddressNames shown_names(const DisassemblyRequest& request, const std::vector<Line>& lines)
{
    // A copy, so that the generated names do not enter the caller's symbols.
    AddressNames names;
    if (request.symbols != nullptr)
        names = *request.symbols;
    if (!request.labels)
        return names;
    // The first name wins both ways: an address that has a name gets no second one, and a name in
    // use is not given to another address. Symbols are in place before this runs, so they take
    // precedence.
    auto name_once = [&names](const std::string& name, uint16_t address) {
        if (name_of(&names, address) == nullptr && !value_of_name(names, name))
            add_name(names, name, address);
    };
    // Read from the image and not from the lines, so handlers are named even when the range leaves
    // the vectors out.
    if (request.image_has_vectors) {
        // The reset handler first: where several vectors share a handler, it is named
        // after the one that matters most.
        for (int i = 6; i >= 0; --i)
            name_once(vector_names[i].name, word_at(*request.memory, vector_names[i].address));
    }
    // After the vectors, so a handler that is also a branch target keeps a name like irq instead
    // of L_C010.
    for (const Line& line : lines) {
        uint16_t target;
        if (!line.vector && code_target(line.instruction, target))
            name_once(label_name(target), target);
    }
    return names;
}

std::string pad(std::string text, size_t width)
{
    if (text.size() < width)
        text.resize(width, ' ');
    return text;
}

std::string trimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text + "\n";
}

// A label shorter than 8 characters shares the line and leaves at least one space before the
// statement. From 8 on it would touch the mnemonic, so it gets its own line.
std::string source_line(const std::string& label, const std::string& statement, const std::string& comment)
{
    std::string out;
    std::string label_field = label;
    if (label.size() >= label_width) {
        out += label + "\n";  // a label alone on its line
        label_field.clear();
    }
    return out + trimmed(pad(label_field, label_width) + pad(statement, statement_width) + "; " + comment);
}

}  // namespace

std::string disassemble_range(const DisassemblyRequest& request)
{
    std::vector<Line> lines = walk(request);
    AddressNames names = shown_names(request, lines);
    const AddressNames* shown = names.by_address.empty() ? nullptr : &names;

    std::set<uint32_t> line_starts;
    // An ordered set: the EQU lines come out by rising address, one for each address.
    std::set<uint16_t> used;
    for (const Line& line : lines) {
        line_starts.insert(line.instruction.address);
        uint16_t address;
        if (line.vector)
            used.insert(static_cast<uint16_t>(line.instruction.value));
        else if (operand_address(line.instruction, address))
            used.insert(address);
    }

    std::string out = "* " + request.title + "\n";
    // Names that no line defines: those the operands use, outside the range or inside
    // an instruction.
    for (uint16_t address : used) {
        // An address that starts a line gets its name there as a label, and an EQU would define it
        // twice. A branch to 0xC001 inside a three-byte instruction at 0xC000 does need the EQU.
        const std::string* name = name_of(shown, address);
        // The added space keeps a name of 8 or more characters apart from EQU.
        if (name != nullptr && line_starts.count(address) == 0)
            out += trimmed(pad(*name + " ", label_width) + "EQU     " + hex_text(address, 4));
    }
    out += trimmed(pad("", label_width) + "ORG     " + hex_text(request.from, 4));
    for (const Line& line : lines) {
        const DecodedInstruction& instruction = line.instruction;
        const std::string* label = name_of(shown, instruction.address);
        // substr drops the '$': the comment shows C000, not $C000.
        std::string comment = hex_text(instruction.address, 4).substr(1) + "  " + instruction_bytes(instruction);
        std::string statement;
        if (line.vector) {
            const std::string* handler = name_of(shown, static_cast<uint16_t>(instruction.value));
            statement = "FDB     " + (handler != nullptr ? *handler : hex_text(instruction.value, 4));
            // 0xFFFE is 12 bytes into the table, which gives index 6, the last name.
            comment += "  vector " + std::string(vector_names[(instruction.address - vectors_start) / 2].name);
        } else {
            statement = instruction_line(instruction, shown);
            if (!instruction.note.empty())
                comment += "  " + instruction.note;
        }
        out += source_line(label != nullptr ? *label : "", statement, comment);
    }
    return out;
}
