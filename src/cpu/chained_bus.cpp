// The chained steps' accesses outside plain memory.
#include "cpu/register_copy.h"
#include "timing/shared_state.h"

int32_t chain_last_step = 0;

namespace {

void set_step_number(uint64_t control)
{
    instruction_count = chain_last_step - static_cast<int32_t>(control >> chain_steps_shift);
}

}  // namespace

extern "C" uint32_t chained_read8_slow(uint32_t address, uint64_t control)
{
    set_step_number(control);
    return mem_read_u8(address);
}

extern "C" uint32_t chained_read16_slow(uint32_t address, uint64_t control)
{
    set_step_number(control);
    return mem_read_u16(address);
}

extern "C" void chained_write8_slow(uint32_t address, uint64_t control, uint32_t value)
{
    set_step_number(control);
    mem_write(address, value);
}

extern "C" void chained_write16_slow(uint32_t address, uint64_t control, uint32_t value)
{
    set_step_number(control);
    mem_write_word(address, value);
}

#if defined(__x86_64__) && defined(__GNUC__)
// Stubs that call the functions above and keep every general register but the result:
// the callers hold their values in caller-saved registers across the call. The stack is
// realigned, since the caller's depth is not known here.
#define KEEPING_STUB(name, target, save_rax, restore_rax) \
    asm(".text\n"                                         \
        ".globl " #name "\n"                              \
        ".type " #name ", @function\n"                    \
        #name ":\n"                                       \
        "    push %rbp\n"                                 \
        "    mov %rsp, %rbp\n"                            \
        save_rax                                          \
        "    push %rcx\n    push %rdx\n    push %rsi\n    push %rdi\n" \
        "    push %r8\n    push %r9\n    push %r10\n    push %r11\n"   \
        "    and $-16, %rsp\n"                            \
        "    call " #target "@PLT\n"                      \
        "    lea -72(%rbp), %rsp\n"                       \
        "    pop %r11\n    pop %r10\n    pop %r9\n    pop %r8\n"       \
        "    pop %rdi\n    pop %rsi\n    pop %rdx\n    pop %rcx\n"     \
        restore_rax                                       \
        "    mov %rbp, %rsp\n"                            \
        "    pop %rbp\n"                                  \
        "    ret\n"                                       \
        ".size " #name ", .-" #name "\n");

// A read stub returns its value in rax; a pad keeps the frame the same size.
KEEPING_STUB(chained_read8_stub, chained_read8_slow, "    sub $8, %rsp\n", "    add $8, %rsp\n")
KEEPING_STUB(chained_read16_stub, chained_read16_slow, "    sub $8, %rsp\n", "    add $8, %rsp\n")
KEEPING_STUB(chained_write8_stub, chained_write8_slow, "    push %rax\n", "    pop %rax\n")
KEEPING_STUB(chained_write16_stub, chained_write16_slow, "    push %rax\n", "    pop %rax\n")
#endif
