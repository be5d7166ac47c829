/*
 * Turns one assembler source into its output files by running the stages in a fixed order: load,
 * assemble, lay out, encode, format, write. Each stage works on the results of the earlier ones,
 * and the first that returns false ends the run with its problems printed from the shared errors
 * list. No output file is opened before all the bytes and texts exist in memory, so an error in
 * the source leaves earlier output as it was.
 */
#include "run_assembler.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "assembler.h"
#include "base/command_line.h"
#include "image.h"
#include "listing.h"
#include "output_file.h"
#include "output_formats.h"
#include "program.h"
#include "program_directory.h"
#include "symbol_file.h"

namespace {

constexpr int exit_source_errors = 1;

int report_errors(const Program& program, const std::vector<AsmError>& errors)
{
    for (const AsmError& error : errors)
        std::fprintf(stderr, "%s\n", format_error(program, error).c_str());
    return exit_source_errors;
}

// Borrows both the path and the bytes, so their owners must outlive the write_outputs call.
struct OutputText {
    const std::string* path;
    std::string_view bytes;
};

// Every file is written under a temporary name and renamed only when all are whole.
bool write_outputs(const std::vector<OutputText>& texts, std::string& error)
{
    std::vector<OutputFile> files(texts.size());
    auto discard_all = [&files] {
        for (OutputFile& file : files)
            output_discard(file);
    };
    // The first pass only opens and fills the files. Nothing is committed until the last one has
    // been written, so a failure here can still drop them all.
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!output_open(files[i], *texts[i].path, error)) {
            discard_all();
            return false;
        }
        const std::string_view& bytes = texts[i].bytes;
        // An empty view may have a null data pointer, so fwrite is skipped; the empty file is
        // still committed.
        if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), files[i].file) != bytes.size()) {
            error = "cannot write " + *texts[i].path;
            discard_all();
            return false;
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (!output_commit(files[i], error)) {
            // Files before i are already committed and stay; only those not yet reached are
            // discarded.
            for (size_t rest = i + 1; rest < files.size(); ++rest)
                output_discard(files[rest]);
            return false;
        }
    }
    return true;
}

}  // namespace

int run_assembler(const AsmOptions& options)
{
    std::string error;
    Program program;
    std::vector<AsmError> errors;
    // The directories from the options come first, so a file found there wins over one beside the
    // assembler.
    std::vector<std::string> search_path = options.include_dirs;
    // mo5.inc: beside the assembler in the build tree, in ../share/mo5 once installed.
    if (std::string own = program_directory(); !own.empty()) {
        search_path.push_back(own);
        search_path.push_back(own + "../share/mo5/");
    }
    if (!load_program(options.source_path, program, errors, search_path))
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
        // Without an explicit PC, the END address is used, then the first address of the image,
        // then 0. With END at $C010 and code from $C000, pc is $C010.
        if (!options.pc_given)
            registers.pc = static_cast<uint16_t>(assembly.end_address.value_or(image.first_address.value_or(0)));
        if (!build_mr5(image, registers, bytes, errors))
            return report_errors(program, errors);
    }

    std::vector<OutputText> outputs = {
        {&options.output_path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())}};
    // Declared outside the ifs because outputs keeps views into these strings until write_outputs
    // has run.
    std::string listing, symbols;
    if (!options.listing_path.empty()) {
        listing = format_listing(program, assembly);
        outputs.push_back({&options.listing_path, listing});
    }
    if (!options.symbols_path.empty()) {
        symbols = format_symbol_file(program, assembly);
        outputs.push_back({&options.symbols_path, symbols});
    }
    if (!write_outputs(outputs, error))
        return report_usage_error("mo5-asm", error);
    return 0;
}
