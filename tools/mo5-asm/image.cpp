/*
 * Copies the bytes of each placement into the buffer of its section and notes the source line
 * beside each byte. Placement i belongs to statement i, and they are taken in source order, so a
 * clash is reported at the later line and the earlier byte stays. An error does not end the loop,
 * so one call can report several.
 */
#include "image.h"

#include <cstdio>

namespace {

std::string range_text(const SectionRange& range)
{
    char text[48];
    std::snprintf(text, sizeof text, "$%04llX-$%04llX", static_cast<unsigned long long>(range.low),
                  static_cast<unsigned long long>(range.high));
    return text;
}

std::string address_text(int64_t address)
{
    char text[24];
    std::snprintf(text, sizeof text, "$%04llX", static_cast<unsigned long long>(address));
    return text;
}

}  // namespace

bool lay_out_image(const Program& program, const Assembly& assembly, AssembledImage& image,
                   std::vector<AsmError>& errors)
{
    for (size_t i = 0; i < assembly.placements.size(); ++i) {
        const Placement& placement = assembly.placements[i];
        // Skipped before the range test: an empty placement may have an address outside its
        // section, and its last address would fall below its first.
        if (placement.byte_count == 0)
            continue;
        int line = program.statements[i].line;
        const SectionRange& range = section_range(placement.section);
        int64_t last = placement.address + placement.byte_count - 1;
        // The writes below do not check their index again, so they rely on this test and on
        // section ranges that fit the buffers.
        if (placement.address < range.low || last > range.high) {
            errors.push_back({line, "bytes at " + address_text(placement.address) + "-" + address_text(last) +
                                        " outside section " + range.name + " (" + range_text(range) + ")"});
            continue;
        }
        int section = static_cast<int>(placement.section);
        if (image.first_line_of[section] < 0)
            image.first_line_of[section] = line;
        uint8_t* bytes;
        int* lines;
        int64_t index = placement.address;
        if (placement.section == Section::main) {
            bytes = image.memory.data();
            lines = image.memory_lines.data();
            // Follows source order, unlike lowest and highest: code at $3000 followed by code at
            // $2000 leaves $3000 here.
            if (!image.first_address)
                image.first_address = placement.address;
            image.lowest = std::min(image.lowest, placement.address);
            image.highest = std::max(image.highest, last);
        } else if (placement.section == Section::colour) {
            bytes = image.colour_plane.data();
            lines = image.colour_lines.data();
        } else {
            bytes = image.banks.data();
            lines = image.bank_lines.data();
            // The banks lie end to end, which needs their Section values to be consecutive from
            // bank4. Offset 16 in the second one gives 16384 + 16 = 16400.
            index = (section - static_cast<int>(Section::bank4)) * cart_bank_bytes + (placement.address - range.low);
        }
        for (uint32_t k = 0; k < placement.byte_count; ++k) {
            int earlier = lines[index + k];
            if (earlier >= 0) {
                errors.push_back({line, "overwrites " + address_text(placement.address + k) + " in section " +
                                            range.name + ", assembled at " + line_location(program, earlier)});
                // One clash is enough for a placement: bytes before it stay written, the rest are
                // dropped.
                break;
            }
            bytes[index + k] = assembly.bytes[placement.offset + k];
            lines[index + k] = line;
        }
    }
    // Also false when the caller passes in a list that already holds errors.
    return errors.empty();
}
