/*
 * Lays out an assembled image as the bytes of an output file, either a snapshot or a raw binary.
 * Both builders first look for content that their format cannot hold, using the source line
 * recorded for a byte or a section, where a negative number means that nothing was assembled
 * there. Such content is reported against that line and the builder returns false before it
 * touches out. The snapshot builder may also write the bank byte into the image, so it has to do
 * that before copying the memory.
 */
#include "output_formats.h"

#include <string>

namespace {

constexpr int64_t skipped_area_start = 0xB000;  // the loader reads its bytes and drops them
// Inclusive, hence the <= in the loop of build_mr5.
constexpr int64_t skipped_area_end = 0xBFFF;

// The reverse of the 6809's own big-endian order: 0x1234 goes out as 0x34, 0x12.
void put_word_low_first(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// Gives the position of the highest bank filled, not how many are: with only BANK6 used the result
// is 3, as BANK4 and BANK5 have to be present below it. The index relies on bank4 to bank7 being
// consecutive in Section.
int banks_filled(const AssembledImage& image)
{
    int filled = 0;
    for (int bank = 0; bank < extra_bank_count; ++bank) {
        if (image.first_line_of[static_cast<int>(Section::bank4) + bank] >= 0)
            filled = bank + 1;
    }
    return filled;
}

}  // namespace

bool build_mr5(AssembledImage& image, const SnapshotRegisters& registers,
               std::vector<uint8_t>& out, std::vector<AsmError>& errors)
{
    for (int64_t address = skipped_area_start; address <= skipped_area_end; ++address) {
        if (image.memory_lines[address] >= 0) {
            errors.push_back({image.memory_lines[address],
                              "a snapshot does not carry $B000-$BFFF of the 64 KB image: put cartridge code in "
                              "SECTION BANK4 to BANK7"});
            // One error stands for the whole area; otherwise each of up to 4096 bytes would add
            // its own.
            break;
        }
    }
    int filled = banks_filled(image);
    int banks = filled;
    int register_line = image.memory_lines[bank_register_address];
    if (register_line >= 0) {
        // The shift leaves 0 to 7, so a byte of 0x60 announces 3 banks, while 0xA0 gives 5 and is
        // refused.
        banks = image.memory[bank_register_address] >> 5;
        if (banks > extra_bank_count || banks < filled)
            errors.push_back({register_line, "the byte at $A7CB announces " + std::to_string(banks) +
                                                 " extra banks (bits 5-7), but the source fills " +
                                                 std::to_string(filled) + " (at most 4)"});
    } else {
        // Two filled banks give 0x40; the low five bits stay 0.
        image.memory[bank_register_address] = static_cast<uint8_t>(banks << 5);
    }
    // Tested after both checks so that one run reports both problems. Errors already in the list
    // when the function is called make it fail as well.
    if (!errors.empty())
        return false;

    out = image.memory;
    out.insert(out.end(), image.colour_plane.begin(), image.colour_plane.end());
    out.insert(out.end(), {registers.a, registers.b, registers.cc, registers.dp});
    for (uint16_t word : {registers.x, registers.y, registers.u, registers.s, registers.pc})
        put_word_low_first(out, word);
    // Counts the banks announced, which may exceed those filled; the additional ones are copied
    // from image.banks as they stand. Without banks the filler is left out too, and the data ends
    // with PC.
    if (banks > 0) {
        out.insert(out.end(), {0x00, 0x00});
        out.insert(out.end(), image.banks.begin(), image.banks.begin() + banks * cart_bank_bytes);
    }
    return true;
}

bool build_binary(const AssembledImage& image, std::vector<uint8_t>& out,
                  std::vector<AsmError>& errors)
{
    // Starting at colour skips only main, which is the first Section.
    for (int section = static_cast<int>(Section::colour); section < section_count; ++section) {
        if (image.first_line_of[section] >= 0) {
            errors.push_back({image.first_line_of[section],
                              std::string("--bin writes the 64 KB image only; section ") +
                                  section_range(static_cast<Section>(section)).name + " needs an MR5 output"});
            return false;
        }
    }
    // An image with nothing assembled has highest below lowest and yields an empty output. Both
    // bounds are inclusive, hence the + 1: 0x5000 to 0x5003 gives 4 bytes.
    out.clear();
    if (image.highest >= image.lowest)
        out.assign(image.memory.begin() + image.lowest, image.memory.begin() + image.highest + 1);
    return true;
}
