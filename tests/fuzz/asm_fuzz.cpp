// mo5-asm on any source text: the input is written as the source file and assembled as
// the tool does it, into a snapshot (or, for inputs of odd length, raw bytes) with a
// listing. The result is 0 with both files written, or 1 (errors in the source, printed
// on stderr, which the fuzzer closes: -close_fd_mask=2) with neither left behind.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "fuzz_abort.h"
#include "fuzz_work_directory.h"
#include "options.h"
#include "run_assembler.h"

namespace {

const std::string& work_directory() { return fuzz_work_directory("asm-fuzz"); }

bool exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string source = work_directory() + "/main.s";
    if (std::FILE* file = std::fopen(source.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        fuzz_abort("asm_fuzz", "cannot write the source");
    }

    AsmOptions options;
    options.source_path = source;
    options.binary = size % 2 == 1;
    options.output_path = work_directory() + (options.binary ? "/main.bin" : "/main.mr5");
    options.listing_path = work_directory() + "/main.lst";
    int status = run_assembler(options);

    bool output = exists(options.output_path);
    bool listing = exists(options.listing_path);
    ::unlink(options.output_path.c_str());
    ::unlink(options.listing_path.c_str());
    if (status == 0 && !output)
        fuzz_abort("asm_fuzz", "assembled, but no output file");
    if (status == 1 && (output || listing))
        fuzz_abort("asm_fuzz", "errors in the source, but an output file was left");
    if (status != 0 && status != 1)
        fuzz_abort("asm_fuzz", "neither assembled nor refused for the source");
    return 0;
}
