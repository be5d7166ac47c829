/*
 * Loads a raw program into a fresh machine and runs it by single steps, by the run loop or by
 * whole frames. All of them work on the global machine and cpu, so load_cpu_mix must come first,
 * and each run continues where the previous one stopped.
 */
#include "cpu_mix.h"

#include <cstdio>
#include <cstdlib>

#include "base/shared_state.h"
#include "cpu/cpu_state.h"
#include "cpu/run_loop.h"
#include "cpu/step.h"
#include "machine/memory.h"
#include "timing/frame_runner.h"

namespace {
constexpr uint16_t mix_origin = 0x6100;
}  // namespace

void load_cpu_mix(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::fprintf(stderr, "mo5-bench: cannot open %s\n", path);
        std::exit(2);
    }
    // The machine is replaced before the read, since doing it afterwards would wipe the program.
    machine = MachineMemory{};
    bus_remap();
    std::size_t length = std::fread(machine.ram + mix_origin, 1, ram_size - mix_origin, file);
    std::fclose(file);
    if (length == 0) {
        std::fprintf(stderr, "mo5-bench: %s is empty\n", path);
        std::exit(2);
    }
    cpu = CpuState{};
    cpu.PC.w = mix_origin;
    cpu.S.w = 0x6F00;
}

bool run_cpu_steps(int steps)
{
    int invalid = 0;
    for (int i = 0; i < steps; ++i)
        invalid |= cpu_step();
    return invalid != 0;
}

bool run_loop_steps(int steps)
{
    bool invalid = false;
    CpuRun run{0, steps, steps, steps, nullptr};
    // A result other than step_executed is remembered and cpu_run is called again with the same
    // run.
    while (cpu_run(run) != step_executed)
        invalid = true;
    return invalid;
}

void prepare_mix_frames()
{
    cpu.CC = CC_I;
    instructions_per_sample = compute_instructions_per_sample(100);
}

int64_t run_mix_frames(int frames)
{
    int64_t instructions = 0;
    for (int frame = 0; frame < frames; ++frame) {
        run_frame(frame_budget);
        instructions += instruction_count;
    }
    return instructions;
}

// Accepts 0x6100 to 0x62FF, judged by where the program counter stands at the call.
bool mix_left_its_code() { return cpu.PC.w < mix_origin || cpu.PC.w >= mix_origin + 0x200; }
