// The processor over the real MO5 bus, on the fixed instruction mix in data/cpu_mix.bin:
// a bare loop of cpu_step, and whole frames of run_frame as the machine runs them (a
// sound sample every 13 steps, the frame's IRQ masked so that the mix keeps running).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "cpu/cpu_state.h"
#include "cpu/step.h"
#include "machine/memory.h"
#include "timing/frame_runner.h"
#include "base/shared_state.h"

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

void BM_run_frame_mix(benchmark::State& state)
{
    load_cpu_mix();
    cpu.CC = CC_I;
    instructions_per_sample = compute_instructions_per_sample(100);
    constexpr int frames_per_round = 16;
    int64_t instructions = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < frames_per_round; ++frame) {
            run_frame(frame_budget);
            instructions += instruction_count;
        }
    }
    if (cpu.PC.w < mix_origin || cpu.PC.w >= mix_origin + 0x200)
        state.SkipWithError("the instruction mix left its code");
    state.SetItemsProcessed(instructions);
    state.counters["instructions_per_second"] =
        benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_cpu_step_mix)->MinTime(1.0);
BENCHMARK(BM_run_frame_mix)->MinTime(1.0);
