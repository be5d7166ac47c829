// The run loop's chain of steps on a register copy held in the handlers' arguments.
// Each handler runs its instruction, then fetches and dispatches the next opcode itself,
// so that every opcode has a jump of its own, which the host predicts from the opcode
// before; a single shared jump would mispredict whenever the sequence changes. The chain
// ends by storing the copy into the machine's register file and returning the number of
// steps it did not run: a step it hands over (an invalid opcode, interrupt entry) is run
// by cpu_run on the machine's register file, before which it has changed nothing.
//
// The arguments: the opcode's address and the 8 bytes from there on (the opcode in the
// low byte), D, X, the control word (see ChainControl) and S.
#pragma once

#include <array>
#include <cstdint>

#include "machine/hot_inline.h"

using ChainedHandler = uint32_t (*)(uint64_t opcode_address, uint64_t bytes, uint32_t d, uint32_t x,
                                    uint64_t control, uint32_t s);

extern const std::array<ChainedHandler, 256> chained_handlers;

// In optimised x86-64 builds the handlers are compiled to use every register but rbp
// without saving any (the build defines MO5_CHAIN_CLOBBERS_ALL_REGISTERS), which spares the
// larger ones saving registers at their entry. The chain is then entered through a call
// that tells the compiler so, and realigns the stack, whose depth the chain does not
// keep to the usual rule.
#if defined(MO5_CHAIN_CLOBBERS_ALL_REGISTERS) && defined(__x86_64__) && defined(__GNUC__)
HOT_INLINE uint32_t enter_chain(ChainedHandler handler, uint64_t pc, uint64_t bytes, uint32_t d, uint32_t x,
                                uint64_t control, uint32_t s)
{
    uint64_t target_then_result = reinterpret_cast<uint64_t>(handler);
    uint64_t pc_register = pc;
    uint64_t d_register = d;
    uint64_t x_register = x;
    register uint64_t control_register asm("r8") = control;
    register uint64_t s_register asm("r9") = s;
    asm volatile("mov %%rsp, %%r11\n\t"
                 "lea -128(%%rsp), %%rsp\n\t"
                 "and $-16, %%rsp\n\t"
                 "push %%r11\n\t"
                 "sub $8, %%rsp\n\t"
                 "call *%%rax\n\t"
                 "add $8, %%rsp\n\t"
                 "pop %%rsp"
                 : "+a"(target_then_result), "+D"(pc_register), "+S"(bytes), "+d"(d_register), "+c"(x_register),
                   "+r"(control_register), "+r"(s_register)
                 :
                 : "rbx", "r10", "r11", "r12", "r13", "r14", "r15", "memory", "cc", "xmm0", "xmm1", "xmm2",
                   "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10", "xmm11", "xmm12", "xmm13",
                   "xmm14", "xmm15");
    return static_cast<uint32_t>(target_then_result);
}
#else
HOT_INLINE uint32_t enter_chain(ChainedHandler handler, uint64_t pc, uint64_t bytes, uint32_t d, uint32_t x,
                                uint64_t control, uint32_t s)
{
    return handler(pc, bytes, d, x, control, s);
}
#endif
