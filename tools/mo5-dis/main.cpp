// mo5-dis: a 6809 disassembler on mo5-asm's instruction table.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "address_names.h"
#include "base/command_line.h"
#include "dis_options.h"
#include "disassembly.h"
#include "file_checks.h"
#include "instruction_text.h"
#include "standard_streams.h"

namespace {

constexpr size_t memory_size = 0x10000;
// The memory image, the colour plane and the 14 register bytes.
constexpr size_t mr5_registers_end = 0x1200E;
// The last two of the register bytes, low byte first.
constexpr size_t mr5_pc_offset = 0x1200C;
// Both the limit for reading and the largest size accepted.
constexpr size_t mr5_largest = 0x12010 + 4 * 0x4000;
// A run of zero bytes this long ends a snapshot's default range.
constexpr uint32_t zero_run_end = 16;

// Reads up to one byte more than limit, so the caller can tell a file that is too long from one of
// exactly limit bytes without reading all of it.
bool read_file(const std::string& path, size_t limit, std::vector<uint8_t>& bytes, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    bytes.assign(limit + 1, 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Reaching the end before the buffer is full is the usual case and sets only the eof and fail
    // bits; bad() stands for a real read error.
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    bytes.resize(static_cast<size_t>(in.gcount()));
    return true;
}

// The image and the default range of the file; false with a message in error.
bool load_image(const DisOptions& options, std::vector<uint8_t>& memory, uint32_t& first, uint32_t& last,
                uint32_t& from, uint32_t& to, std::string& error)
{
    std::vector<uint8_t> bytes;
    const std::string& path = options.input_path;
    if (!read_file(path, options.binary ? memory_size : mr5_largest, bytes, error))
        return false;
    // Bytes that the file does not cover stay zero.
    memory.assign(memory_size, 0);
    if (options.binary) {
        uint32_t org = options.org.value_or(0);
        // Has to come before last is computed: with size 0 and org 0 the subtraction would wrap to
        // 0xFFFFFFFF.
        if (bytes.empty()) {
            error = path + " is empty";
            return false;
        }
        // 0x1000 bytes from 0xF000 just fit. A file over 64 KB fails here for every org, since
        // read_file returns 65537 bytes of it.
        if (org + bytes.size() > memory_size) {
            error = path + ": " + std::to_string(bytes.size()) + " bytes from " + hex_text(org, 4) +
                    " run past $FFFF";
            return false;
        }
        std::copy(bytes.begin(), bytes.end(), memory.begin() + org);
        first = org;
        last = org + static_cast<uint32_t>(bytes.size()) - 1;
        from = options.from.value_or(first);
        to = options.to.value_or(last);
        return true;
    }
    if (bytes.size() < mr5_registers_end || bytes.size() > mr5_largest) {
        error = path + " is no MR5 snapshot (" + std::to_string(bytes.size()) + " bytes, from " +
                std::to_string(mr5_registers_end) + " to " + std::to_string(mr5_largest) +
                " expected); --bin reads a raw binary";
        return false;
    }
    std::copy(bytes.begin(), bytes.begin() + memory_size, memory.begin());
    first = 0;
    last = 0xFFFF;
    // Low byte first, unlike words in 6809 memory: the bytes 10 C0 give 0xC010.
    from = options.from.value_or(bytes[mr5_pc_offset] | (bytes[mr5_pc_offset + 1] << 8));
    // An explicit end is taken as it is, even across a run of zeros.
    if (options.to) {
        to = *options.to;
        return true;
    }
    to = 0xFFFF;
    uint32_t zeros = 0;
    // Starts after from, so the first byte is never part of the run and to cannot fall below from.
    // With from at 0xC000 and zeros from 0xC001 to 0xC010, the 16th zero is at 0xC010 and to
    // becomes 0xC000. If no run is found, to stays 0xFFFF.
    for (uint32_t address = from + 1; address <= 0xFFFF; ++address) {
        zeros = memory[address] == 0 ? zeros + 1 : 0;
        if (zeros == zero_run_end) {
            to = address - zero_run_end;
            break;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    use_plain_line_ends();
    DisOptions options;
    std::string error;
    if (!parse_dis_options(argc, argv, options, error))
        return report_usage_error("mo5-dis", error);
    // Ahead of the file check, because with --help there may be no input path.
    if (options.help) {
        std::fputs(dis_usage_text().c_str(), stdout);
        return 0;
    }
    if (!check_readable_file(options.input_path, options.binary ? "binary" : "snapshot", error))
        return report_usage_error("mo5-dis", error);
    AddressNames symbols;
    if (!options.symbols_path.empty() && !read_symbol_file(options.symbols_path, symbols, error))
        return report_usage_error("mo5-dis", error);

    std::vector<uint8_t> memory;
    uint32_t first = 0, last = 0, from = 0, to = 0;
    if (!load_image(options, memory, first, last, from, to, error))
        return report_usage_error("mo5-dis", error);
    // Catches what the option parser could not know: a raw binary of 0x100 bytes at 0xC000 ends at
    // 0xC0FF, so --to 0xC100 is refused. So is a --from above the default end.
    if (from < first || to > last || from > to) {
        return report_usage_error("mo5-dis", "the range " + hex_text(from, 4) + "-" + hex_text(to, 4) +
                                                 " is not within " + options.input_path + " (" +
                                                 hex_text(first, 4) + "-" + hex_text(last, 4) + ")");
    }
    DisassemblyRequest request;
    request.memory = &memory;
    request.from = from;
    request.to = to;
    request.labels = options.labels;
    // True for each snapshot, and for a raw binary only if it covers 0xFFF2 to 0xFFFF; otherwise
    // the handlers would be read from the zero fill.
    request.image_has_vectors = first <= 0xFFF2 && last == 0xFFFF;
    // The request holds pointers to memory and symbols, which therefore have to outlive the call
    // below.
    request.symbols = options.symbols_path.empty() ? nullptr : &symbols;
    request.title = "mo5-dis " + options.input_path + ": " + hex_text(from, 4) + "-" + hex_text(to, 4);
    std::string text = disassemble_range(request);
    // stdout is buffered, so a full disk may show only at the flush; without it the program would
    // report success.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        return report_usage_error("mo5-dis", "cannot write the disassembly");
    return 0;
}
