// mo5-asm: a 6809 assembler that writes MO5 snapshots.
#include <cstdio>
#include <string>
#include <vector>

#include "assembler.h"
#include "command_line.h"
#include "file_checks.h"
#include "image.h"
#include "listing.h"
#include "options.h"
#include "output_file.h"
#include "output_formats.h"
#include "program.h"

namespace {

constexpr int exit_success = 0;
constexpr int exit_source_errors = 1;

int report_errors(const Program& program, const std::vector<AsmError>& errors)
{
    for (const AsmError& error : errors)
        std::fprintf(stderr, "%s\n", format_error(program, error).c_str());
    return exit_source_errors;
}

bool write_file(const std::string& path, const void* data, size_t size, std::string& error)
{
    OutputFile output;
    if (!output_open(output, path, error))
        return false;
    if (size > 0 && std::fwrite(data, 1, size, output.file) != size) {
        error = "cannot write " + path;
        output_discard(output);
        return false;
    }
    return output_commit(output, error);
}

}  // namespace

int main(int argc, char** argv)
{
    AsmOptions options;
    std::string error;
    if (!parse_asm_options(argc, argv, options, error))
        return report_usage_error("mo5-asm", error);
    if (options.help) {
        std::fputs(asm_usage_text().c_str(), stdout);
        return exit_success;
    }
    if (!check_readable_file(options.source_path, "source", error))
        return report_usage_error("mo5-asm", error);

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

    install_output_cleanup_on_signals();
    if (!write_file(options.output_path, bytes.data(), bytes.size(), error))
        return report_usage_error("mo5-asm", error);
    if (!options.listing_path.empty()) {
        std::string listing = format_listing(program, assembly);
        if (!write_file(options.listing_path, listing.data(), listing.size(), error)) {
            std::remove(options.output_path.c_str());
            return report_usage_error("mo5-asm", error);
        }
    }
    return exit_success;
}
