// The run loop (cpu_run): chains of steps on a register copy (cpu/chain.h), with the
// steps they do not run taken one at a time.
#include <cstring>

#include "cpu/chain.h"
#include "cpu/register_copy.h"
#include "cpu/step.h"
#include "timing/shared_state.h"

namespace {

// Steps a chain may run at one go: as many as its control word counts; without
// optimisation the chain's tail calls are real calls, so it is kept short.
#ifdef __OPTIMIZE__
constexpr int32_t longest_chain = 1 << 16;
#else
constexpr int32_t longest_chain = 64;
#endif

}  // namespace

StepResult cpu_run(int32_t first, int32_t last)
{
    int32_t count = first;
    for (;;) {
        uint32_t pc = cpu.PC.w;
        if (!in_code_window(pc))
            open_code_window(static_cast<uint16_t>(pc));
        if (in_code_window(pc)) [[likely]] {
            uint64_t bytes;
            std::memcpy(&bytes, reinterpret_cast<const uint8_t*>(code_window.base + pc), sizeof bytes);
            int32_t allotment = last - count < longest_chain ? last - count + 1 : longest_chain;
            uint64_t control = cpu.CC | (static_cast<uint64_t>(allotment - 1) << chain_steps_shift);
            chain_last_step = count + allotment - 1;
            uint32_t not_run = enter_chain(chained_handlers[bytes & 0xFF], pc, bytes, cpu.D.w, cpu.X.w, control, cpu.S.w);
            count += allotment - static_cast<int32_t>(not_run);
            if (not_run == 0) {
                if (count > last) {
                    instruction_count = last;
                    return step_executed;
                }
                continue;
            }
            // The chain stopped at a step it does not run (below), or at code outside its
            // window, which may lie in another one.
            if (!in_code_window(cpu.PC.w))
                continue;
        }
        // This step on the machine's register file and the whole bus.
        instruction_count = count;
        StepResult result = cpu_step();
        if (result != step_executed)
            return result;
        if (count == last)
            return step_executed;
        ++count;
    }
}
