// The processor over the real MO5 bus, on the fixed instruction mix in data/cpu_mix.bin:
// one step at a time (cpu_step), and as the machine runs it (cpu_run, the run loop).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "cpu/cpu_state.h"
#include "cpu/step.h"
#include "machine/memory.h"

namespace {

constexpr uint16_t mix_origin = 0x6100;

void load_cpu_mix()
{
    std::FILE* file = std::fopen(MO5_CPU_MIX_PATH, "rb");
    if (!file) {
        std::fprintf(stderr, "mo5-bench: cannot open %s\n", MO5_CPU_MIX_PATH);
        std::exit(2);
    }
    machine = MachineMemory{};
    bus_remap();
    std::size_t length = std::fread(machine.ram + mix_origin, 1, ram_size - mix_origin, file);
    std::fclose(file);
    if (length == 0) {
        std::fprintf(stderr, "mo5-bench: %s is empty\n", MO5_CPU_MIX_PATH);
        std::exit(2);
    }
    cpu = CpuState{};
    cpu.PC.w = mix_origin;
    cpu.S.w = 0x6F00;
}

void report(benchmark::State& state, int invalid, int steps_per_round)
{
    if (invalid)
        state.SkipWithError("the instruction mix hit an invalid opcode");
    state.SetItemsProcessed(state.iterations() * steps_per_round);
    state.counters["instructions_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * steps_per_round, benchmark::Counter::kIsRate);
}

void BM_cpu_step_mix(benchmark::State& state)
{
    load_cpu_mix();
    constexpr int steps_per_round = 1 << 16;
    int invalid = 0;
    for (auto _ : state) {
        for (int i = 0; i < steps_per_round; ++i)
            invalid |= cpu_step();
    }
    report(state, invalid, steps_per_round);
}

// The run loop as the frame runner drives it: one sound sample's worth of steps at a
// time (442 at the normal speed).
void BM_cpu_run_mix(benchmark::State& state)
{
    load_cpu_mix();
    constexpr int32_t steps_per_sample = 442;  // 5740 x 100 % / 44100, as the frame runner counts them
    constexpr int steps_per_round = steps_per_sample * 150;
    int invalid = 0;
    for (auto _ : state) {
        for (int32_t count = 0; count < steps_per_round; count += steps_per_sample)
            invalid |= cpu_run(count + 1, count + steps_per_sample);
    }
    report(state, invalid, steps_per_round);
}

}  // namespace

BENCHMARK(BM_cpu_step_mix)->MinTime(1.0);
BENCHMARK(BM_cpu_run_mix)->MinTime(1.0);

BENCHMARK_MAIN();
