// The benchmarks of every file here make one program.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
