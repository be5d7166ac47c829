#include "run_assembler.h"

#include <cstdio>
#include <string>
#include <vector>

#include "assembler.h"
#include "base/command_line.h"
#include "image.h"
#include "listing.h"
#include "output_file.h"
#include "output_formats.h"
#include "program.h"

namespace {

constexpr int exit_source_errors = 1;

int report_errors(const Program& program, const std::vector<AsmError>& errors)
{
    for (const AsmError& error : errors)
        std::fprintf(stderr, "%s\n", format_error(program, error).c_str());
    return exit_source_errors;
}

// Both files are written under temporary names and renamed only when both are whole.
bool write_outputs(const AsmOptions& options, const std::vector<uint8_t>& bytes, const std::string& listing,
                   std::string& error)
{
    OutputFile output, listing_file;
    bool with_listing = !options.listing_path.empty();
    if (!output_open(output, options.output_path, error))
        return false;
    if (with_listing && !output_open(listing_file, options.listing_path, error)) {
        output_discard(output);
        return false;
    }
    bool written = (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), output.file) == bytes.size()) &&
                   (!with_listing || listing.empty() ||
                    std::fwrite(listing.data(), 1, listing.size(), listing_file.file) == listing.size());
    if (!written) {
        error = "cannot write " + options.output_path;
        output_discard(output);
        output_discard(listing_file);
        return false;
    }
    if (!output_commit(output, error)) {
        output_discard(listing_file);
        return false;
    }
    return !with_listing || output_commit(listing_file, error);
}

}  // namespace

int run_assembler(const AsmOptions& options)
{
    std::string error;
    Program program;
    std::vector<AsmError> errors;
    if (!load_program(options.source_path, program, errors))
        return report_errors(program, errors);
    Assembly assembly;
    if (!assemble(program, options.defines, assembly, errors))
        return report_errors(program, errors);
    AssembledImage image;
    if (!lay_out_image(program, assembly, image, errors))
        return report_errors(program, errors);

    std::vector<uint8_t> bytes;
    if (options.binary) {
        if (!build_binary(image, bytes, errors))
            return report_errors(program, errors);
    } else {
        SnapshotRegisters registers = options.registers;
        if (!options.pc_given)
            registers.pc = static_cast<uint16_t>(assembly.end_address.value_or(image.first_address.value_or(0)));
        if (!build_mr5(image, registers, bytes, errors))
            return report_errors(program, errors);
    }

    std::string listing = options.listing_path.empty() ? "" : format_listing(program, assembly);
    if (!write_outputs(options, bytes, listing, error))
        return report_usage_error("mo5-asm", error);
    return 0;
}
