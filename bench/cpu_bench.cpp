// The processor on the fixed instruction mix (cpu_mix.h), through Google Benchmark.
#include <benchmark/benchmark.h>

#include "cpu_mix.h"

namespace {

void report_rate(benchmark::State& state, int64_t instructions)
{
    state.SetItemsProcessed(instructions);
    state.counters["instructions_per_second"] =
        benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
}

// Rounds of 65536 instructions through run: cpu_step one at a time, or the run loop.
void run_mix_rounds(benchmark::State& state, bool (*run)(int))
{
    // Loading stays outside the timed loop. Rounds are not reloaded: each carries on from the
    // processor state the last one left.
    load_cpu_mix(MO5_CPU_MIX_PATH);
    constexpr int steps_per_round = 1 << 16;
    bool invalid = false;
    // The flag only accumulates here and is tested after the loop, so one bad round is enough to
    // fail the benchmark.
    for (auto _ : state)
        invalid |= run(steps_per_round);
    if (invalid)
        state.SkipWithError("the instruction mix hit an invalid opcode");
    // Every round counts as 65536 instructions, so 10 iterations report 655,360.
    report_rate(state, state.iterations() * steps_per_round);
}

void BM_cpu_step_mix(benchmark::State& state) { run_mix_rounds(state, run_cpu_steps); }
void BM_run_loop_mix(benchmark::State& state) { run_mix_rounds(state, run_loop_steps); }

void BM_run_frame_mix(benchmark::State& state)
{
    load_cpu_mix(MO5_CPU_MIX_PATH);
    prepare_mix_frames();
    constexpr int frames_per_round = 16;
    int64_t instructions = 0;
    for (auto _ : state)
        instructions += run_mix_frames(frames_per_round);
    // run_mix_frames returns only a count, with no sign of an invalid opcode, so the program
    // counter is checked once at the end instead.
    if (mix_left_its_code())
        state.SkipWithError("the instruction mix left its code");
    report_rate(state, instructions);
}

}  // namespace

BENCHMARK(BM_cpu_step_mix)->MinTime(1.0);
BENCHMARK(BM_run_loop_mix)->MinTime(1.0);
BENCHMARK(BM_run_frame_mix)->MinTime(1.0);
