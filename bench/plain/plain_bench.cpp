// mo5-cpu-bench MIX: the processor benchmark without a benchmark library, so that the
// same program runs natively and as a Windows program under Wine. Each measurement
// repeats rounds for at least a second and prints instructions per second.
#include <chrono>
#include <cstdio>

#include "../cpu_mix.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename Round>
void measure(const char* name, Round round)
{
    round();  // warm up caches and branch predictors
    int64_t instructions = 0;
    Clock::time_point start = Clock::now();
    double seconds = 0;
    do {
        instructions += round();
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    } while (seconds < 1.0);
    std::printf("%s instructions=%lld seconds=%.3f instructions_per_second=%.0f\n", name,
                static_cast<long long>(instructions), seconds, instructions / seconds);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mo5-cpu-bench MIX.bin\n");
        return 2;
    }
    const char* mix = argv[1];

    load_cpu_mix(mix);
    constexpr int steps_per_round = 1 << 16;
    bool invalid = false;
    measure("cpu_step_mix", [&] {
        invalid |= run_cpu_steps(steps_per_round);
        return int64_t{steps_per_round};
    });

    load_cpu_mix(mix);
    measure("run_loop_mix", [&] {
        invalid |= run_loop_steps(steps_per_round);
        return int64_t{steps_per_round};
    });

    load_cpu_mix(mix);
    prepare_mix_frames();
    measure("run_frame_mix", [] { return run_mix_frames(16); });

    if (invalid || mix_left_its_code()) {
        std::fprintf(stderr, "mo5-cpu-bench: the instruction mix %s\n",
                     invalid ? "hit an invalid opcode" : "left its code");
        return 1;
    }
    return 0;
}
