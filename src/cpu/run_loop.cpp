// The run loop: one function, one label per opcode with the opcode's body inlined, and
// each label ending in its own fetch and jump to the next opcode's label, so that each
// opcode's jump learns what tends to follow it. The registers are a local copy, written
// back to the machine's register file only on the way out and around the rare paths
// that work on it (an instruction whose bytes come through the bus).
//
// Labels as values (&&label, goto *) are an extension of GCC and clang.
//
// The copy does not stay in machine registers (scripts/stack-slots shows where it
// lives). Every label leads back to the dispatch, so each register of the copy is live
// across every out-of-line call of the bodies' slow bus paths (some 360), which only
// the six callee-saved registers survive; and the allocator sees the whole function
// as one region, so each value gets one place for all of it, and the indexed decode
// (four index registers, the postbyte, the address) leaves no room. GCC 12 keeps PC,
// the count and the bus map's address in registers and the rest in stack slots, clang
// 14 about the same. Saving the copy to the machine's register file around each slow
// call and loading it again after, so that none of it crosses a call, leaves more of
// it in stack slots with GCC (PC and the count too), and the loop runs slower.

//
// Unless the build asks for the threaded form (MO5_THREADED_RUN_LOOP), and always in
// the checked builds (sanitizers, fuzzing), the stepped form at the end is built
// instead: the one function of 256 bodies is slow to compile (and, instrumented, takes
// minutes and gigabytes). It runs the same instructions, counts and batches through
// cpu_step.

// First, so that the bodies see no register file but the one they are given.
#include "cpu/opcodes.h"

#include <cstring>

#include "base/shared_state.h"
#include "cpu/cpu_state.h"
#include "cpu/run_loop.h"
#include "cpu/step.h"

#ifndef MO5_STEPPED_RUN_LOOP

// OPCODE_ROW(X, 0x3) expands X(0x30) ... X(0x3F).
#define OPCODE_ROW(X, row)                                                                                      \
    X(row##0) X(row##1) X(row##2) X(row##3) X(row##4) X(row##5) X(row##6) X(row##7) X(row##8) X(row##9) X(row##A) \
        X(row##B) X(row##C) X(row##D) X(row##E) X(row##F)
#define EVERY_OPCODE(X)                                                                                         \
    OPCODE_ROW(X, 0x0) OPCODE_ROW(X, 0x1) OPCODE_ROW(X, 0x2) OPCODE_ROW(X, 0x3) OPCODE_ROW(X, 0x4)              \
        OPCODE_ROW(X, 0x5) OPCODE_ROW(X, 0x6) OPCODE_ROW(X, 0x7) OPCODE_ROW(X, 0x8) OPCODE_ROW(X, 0x9)          \
            OPCODE_ROW(X, 0xA) OPCODE_ROW(X, 0xB) OPCODE_ROW(X, 0xC) OPCODE_ROW(X, 0xD) OPCODE_ROW(X, 0xE)      \
                OPCODE_ROW(X, 0xF)

StepResult cpu_run(CpuRun& run)
{
#define OPCODE_LABEL_ADDRESS(opcode) &&opcode_##opcode,
    static const void* const opcode_labels[256] = {EVERY_OPCODE(OPCODE_LABEL_ADDRESS)};
#undef OPCODE_LABEL_ADDRESS

    // Copied once: run is a reference that a store to instruction_count might alias.
    const int32_t budget = run.budget;
    const int32_t steps_per_sample = run.steps_per_sample;
    void (*const start_batch)() = run.start_batch;
    int32_t count = run.count;
    int32_t batch_end = run.batch_end;
    CpuState state = cpu;
    uint64_t pc = state.PC.w;
    uint64_t bytes;
    StepResult result = step_executed;

// The end of every label: the next instruction's start, as cpu_step would take it. An
// opcode in a plain page, 8 bytes or more before its end, is read in one load with the
// 7 bytes after it.
#define NEXT_INSTRUCTION                                            \
    if (count == batch_end) [[unlikely]]                            \
        goto batch_ended;                                           \
    instruction_count = ++count;                                    \
    {                                                               \
        const uint8_t* page = bus_map.read[pc >> 12];               \
        if ((pc & 0xFFF) > 0xFF8 || !page) [[unlikely]]             \
            goto through_bus;                                       \
        std::memcpy(&bytes, page + (pc & 0xFFF), sizeof bytes);     \
    }                                                               \
    goto* opcode_labels[bytes & 0xFF];

    NEXT_INSTRUCTION

#define OPCODE_LABEL(opcode)                                                                      \
    opcode_##opcode : {                                                                           \
        const StepOutcome outcome = execute_opcode<opcode>(state, PrefetchedCode{pc + 1, bytes >> 8}); \
        pc = outcome.pc;                                                                          \
        if (outcome.result != step_executed) {                                                    \
            result = outcome.result;                                                              \
            goto leave;                                                                           \
        }                                                                                         \
    }                                                                                             \
    NEXT_INSTRUCTION
    EVERY_OPCODE(OPCODE_LABEL)
#undef OPCODE_LABEL

through_bus:
    state.PC.w = static_cast<uint16_t>(pc);
    cpu = state;
    result = cpu_step_through_bus();
    state = cpu;
    pc = state.PC.w;
    if (result != step_executed)
        goto leave;
    NEXT_INSTRUCTION

batch_ended:
    if (count >= budget)
        goto leave;
    start_batch();
    batch_end += steps_per_sample;
    NEXT_INSTRUCTION

#undef NEXT_INSTRUCTION

leave:
    state.PC.w = static_cast<uint16_t>(pc);
    cpu = state;
    run.count = count;
    run.batch_end = batch_end;
    return result;
}

#else

StepResult cpu_run(CpuRun& run)
{
    for (;;) {
        if (run.count == run.batch_end) {
            if (run.count >= run.budget)
                return step_executed;
            run.start_batch();
            run.batch_end += run.steps_per_sample;
        }
        instruction_count = ++run.count;
        if (StepResult result = cpu_step(); result != step_executed)
            return result;
    }
}

#endif
