// mo5-asm: a 6809 assembler that writes MO5 snapshots.
#include <cstdio>
#include <string>

#include "base/command_line.h"
#include "file_checks.h"
#include "options.h"
#include "output_file.h"
#include "run_assembler.h"
#include "standard_streams.h"

int main(int argc, char** argv)
{
    use_plain_line_ends();
    AsmOptions options;
    std::string error;
    if (!parse_asm_options(argc, argv, options, error))
        return report_usage_error("mo5-asm", error);
    // Answered before the source file is checked, so help needs no readable file.
    if (options.help) {
        std::fputs(asm_usage_text().c_str(), stdout);
        return 0;
    }
    if (!check_readable_file(options.source_path, "source", error))
        return report_usage_error("mo5-asm", error);
    // Must precede run_assembler, so that the cleanup is already installed while it works. The
    // early returns above do without it.
    install_output_cleanup_on_signals();
    return run_assembler(options);
}
