// mo5-asm on a generated source of 10,000 lines: every addressing mode, labels, forward
// branches and symbols defined after their use (so the passes have sizes to settle),
// from reading the source to the snapshot written.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "options.h"
#include "run_assembler.h"

namespace {

constexpr int blocks = 1000;  // of ten lines each

// Each block refers forward to its own table, to the next block and to symbols set only at the
// very end, so no address can be taken as final while the text is first read.
std::string generated_source()
{
    std::string text = "* generated: " + std::to_string(blocks * 10) + " lines\n        ORG $2000\n";
    for (int i = 0; i < blocks; ++i) {
        std::string n = std::to_string(i);
        text += "block" + n + "  LDA #$12             ; a comment\n";
        text += "        LDX  table" + n + ",PCR\n";
        text += "        STA  <$40\n";
        text += "        LDD  far_value\n";
        text += "        LEAY offset" + n + ",X\n";
        text += "        PSHS A,B,X,Y\n";
        text += "        ADDD [,Y++]\n";
        text += "        CMPX #table" + n + "+2\n";
        text += "        BNE  block" + std::to_string(i + 1) + "\n";
        text += "table" + n + "  FDB  block" + n + ",*+4\n";
    }
    // The last block's BNE targets block1000, which the loop never defines, so this label closes
    // the chain.
    text += "block" + std::to_string(blocks) + "  RTS\n";
    // The offsets run from -150 (i = 0) through 0 (i = 150) to 149 (i = 299), then repeat. That
    // spans the 6809's 5-bit, 8-bit and 16-bit index offsets, so the LEAY lines differ in length.
    for (int i = 0; i < blocks; ++i)
        text += "offset" + std::to_string(i) + " EQU " + std::to_string(i % 300 - 150) + "\n";
    text += "far_value EQU $8000\n        END block0\n";
    return text;
}

void BM_AssembleTenThousandLines(benchmark::State& state)
{
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char directory[] = "/tmp/mo5-asm-bench-XXXXXX";
    if (mkdtemp(directory) == nullptr) {
        state.SkipWithError("cannot make a temporary directory");
        return;
    }
    std::string source_path = std::string(directory) + "/generated.s";
    std::string source = generated_source();
    if (std::FILE* file = std::fopen(source_path.c_str(), "wb")) {
        std::fwrite(source.data(), 1, source.size(), file);
        std::fclose(file);
    }
    AsmOptions options;
    options.source_path = source_path;
    options.output_path = std::string(directory) + "/generated.mr5";
    // The source is built and written once, before timing starts; each iteration reads it again
    // and overwrites the same output file.
    for (auto _ : state) {
        if (run_assembler(options) != 0) {
            state.SkipWithError("the generated source did not assemble");
            // SkipWithError does not leave the loop by itself; the break does, and the cleanup
            // below still runs.
            break;
        }
    }
    state.counters["lines"] = benchmark::Counter(blocks * 10 + blocks + 4);
    // This kind of counter is multiplied by the iteration count and divided by the elapsed time,
    // so the value given is for one iteration.
    state.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(blocks * 10 + blocks + 4), benchmark::Counter::kIsIterationInvariantRate);
    // rmdir removes only an empty directory, so both files have to go first.
    std::remove(options.output_path.c_str());
    std::remove(source_path.c_str());
    rmdir(directory);
}
BENCHMARK(BM_AssembleTenThousandLines)->Unit(benchmark::kMillisecond);

}  // namespace
