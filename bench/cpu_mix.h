// The fixed instruction mix (data/cpu_mix.bin) on the real MO5 bus, in the three ways
// the benchmarks run it: a bare loop of cpu_step, the run loop alone (cpu_run in one
// batch, no sound sample), and whole frames of run_frame (the run loop with a sound
// sample every 13 instructions, the frame's IRQ masked so that the mix keeps running).
#pragma once

#include <cstdint>

// Loads the mix at its origin into an empty machine; exits with a message on failure.
void load_cpu_mix(const char* path);
// steps cpu_step calls; true when one of them met an invalid opcode.
bool run_cpu_steps(int steps);
// steps instructions of the run loop in one batch; true when one met an invalid opcode.
bool run_loop_steps(int steps);
// Call once after load_cpu_mix, before run_mix_frames.
void prepare_mix_frames();
// frames default-speed frames; the instructions they ran.
int64_t run_mix_frames(int frames);
// True when the processor has left the mix's code.
bool mix_left_its_code();
