// The run loop's chained handlers (see cpu/chain.h).
#include <array>
#include <cstring>
#include <optional>
#include <utility>

#include "cpu/chain.h"
#include "cpu/opcodes.h"
#include "cpu/register_copy.h"
#include "cpu/step.h"
#include "timing/shared_state.h"

namespace {

// The same arguments as a handler's, so that leaving moves none of them.
[[gnu::noinline, gnu::noipa]] uint32_t leave_chain(uint64_t pc, uint64_t, uint32_t d, uint32_t x, uint64_t control, uint32_t s)
{
    cpu.PC.w = static_cast<uint16_t>(pc);
    cpu.D.w = static_cast<uint16_t>(d);
    cpu.X.w = static_cast<uint16_t>(x);
    cpu.S.w = static_cast<uint16_t>(s);
    cpu.CC = static_cast<uint8_t>(control);
    return static_cast<uint32_t>(control >> chain_steps_shift);
}

// Counts a step off the control word; true when none was left, the word then wrapped
// below zero. The word is decremented in place and the borrow tested, so that its old
// value need not be kept for leaving.
HOT_INLINE bool take_one_step(uint64_t& control)
{
#ifdef MO5_X86_FLAG_OUTPUTS
    bool none_left;
    asm("sub %[one], %[word]" : [word] "+r"(control), "=@ccb"(none_left) : [one] "i"(chain_one_step) : "cc");
    return none_left;
#else
    return __builtin_sub_overflow(control, chain_one_step, &control);
#endif
}

// Whether an opcode may go on elsewhere than at the next instruction; behind the prefixes,
// for EXG and TFR (PC is register 5) and for the pulls, the byte after it tells.
constexpr bool may_jump(unsigned opcode, unsigned postbyte)
{
    switch (opcode) {
    case 0x0E: case 0x16: case 0x17: case 0x39: case 0x3B: case 0x3F:
    case 0x6E: case 0x7E: case 0x8D: case 0x9D: case 0xAD: case 0xBD:
        return true;
    case 0x10: return (postbyte >= 0x20 && postbyte <= 0x2F) || postbyte == 0x3F;
    case 0x11: return postbyte == 0x3F;
    case 0x1E: case 0x1F: return (postbyte >> 4) == 0x5 || (postbyte & 0x0F) == 0x5;
    case 0x35: case 0x37: return (postbyte & 0x80) != 0;
    default: return opcode >= 0x20 && opcode <= 0x2F;
    }
}

// Runs one instruction on a copy made from the arguments, then hands the copy to the
// next step's handler, or leaves the chain. An instruction that cannot jump ends past
// its opcode, which was in the code window, so only the window's end is tested after it.
template <bool MAY_JUMP, typename Instruction>
HOT_INLINE uint32_t run_and_continue(uint64_t opcode_address, uint64_t bytes, uint32_t d, uint32_t x,
                                     uint64_t control, uint32_t s, Instruction instruction)
{
    // The arguments hold 16-bit values: no widening is needed to hand them on.
    if (d > 0xFFFF || x > 0xFFFF || s > 0xFFFF)
        __builtin_unreachable();
    RegisterCopy copy;
    copy.D.w = static_cast<uint16_t>(d);
    copy.X.w = static_cast<uint16_t>(x);
    copy.S.w = static_cast<uint16_t>(s);
    copy.PC.w = 0;
    copy.operand_word.w = 0;
    copy.CC.word = control;
    StepOutcome outcome = instruction(copy);
    if (outcome.result != step_executed) [[unlikely]]
        return leave_chain(opcode_address, bytes, d, x, control + chain_one_step, s);

    uint64_t pc = outcome.pc;
    uint64_t next_control = copy.CC.word;
    if (take_one_step(next_control)) [[unlikely]]
        return leave_chain(pc, bytes, copy.D.w, copy.X.w, next_control + chain_one_step, copy.S.w);
    if (!(MAY_JUMP ? in_code_window(pc) : in_code_window_after_opcode(pc))) [[unlikely]]
        return leave_chain(pc, bytes, copy.D.w, copy.X.w, next_control + chain_one_step, copy.S.w);
    uint64_t next;
    std::memcpy(&next, reinterpret_cast<const uint8_t*>(code_window.base + pc), sizeof next);
    return chained_handlers[next & 0xFF](pc, next, copy.D.w, copy.X.w, next_control, copy.S.w);
}

#define CHAINED_ARGUMENTS uint64_t opcode_address, uint64_t bytes, uint32_t d, uint32_t x, uint64_t control, uint32_t s
#define CHAINED_ARGUMENT_NAMES opcode_address, bytes, d, x, control, s

// The prefixes, EXG, TFR and the four stacking instructions have a handler per byte
// after the opcode, which a table in the opcode's handler selects: that byte is then
// known when compiling.
template <unsigned OPCODE, unsigned POSTBYTE>
uint32_t execute_chained_with_postbyte(CHAINED_ARGUMENTS)
{
    constexpr bool jumps = may_jump(OPCODE, POSTBYTE);
    return run_and_continue<jumps>(CHAINED_ARGUMENT_NAMES, [opcode_address, bytes](RegisterCopy& copy) HOT_LAMBDA {
        PrefetchedCode code{opcode_address + 2, bytes >> 16};
        if constexpr (OPCODE == 0x10 || OPCODE == 0x11)
            return execute_prefixed_byte<OPCODE, POSTBYTE>(copy, code);
        else if constexpr (OPCODE == 0x1E || OPCODE == 0x1F)
            return StepOutcome{transfer_detail::move_form_at<POSTBYTE, OPCODE == 0x1E>(copy, code.pc), 0};
        else
            return opcode_detail::with_pc_in_register_file(copy, code, (POSTBYTE & 0x80) != 0, [&copy] HOT_LAMBDA {
                if constexpr (OPCODE == 0x34) push_s(copy, POSTBYTE);
                if constexpr (OPCODE == 0x35) pull_s(copy, POSTBYTE);
                if constexpr (OPCODE == 0x36) push_u(copy, POSTBYTE);
                if constexpr (OPCODE == 0x37) pull_u(copy, POSTBYTE);
            });
    });
}

template <unsigned OPCODE, std::size_t... POSTBYTES>
constexpr std::array<ChainedHandler, 256> make_postbyte_handlers(std::index_sequence<POSTBYTES...>)
{
    return {execute_chained_with_postbyte<OPCODE, POSTBYTES>...};
}

template <unsigned OPCODE>
constexpr bool dispatches_on_postbyte =
    OPCODE == 0x10 || OPCODE == 0x11 || OPCODE == 0x1E || OPCODE == 0x1F || (OPCODE >= 0x34 && OPCODE <= 0x37);

template <unsigned OPCODE>
inline constexpr std::array<ChainedHandler, 256> postbyte_handlers =
    make_postbyte_handlers<OPCODE>(std::make_index_sequence<256>{});

// The opcode on a code stream of type Code: PrefetchedCode, or for an indexed opcode a
// KnownIndexedCode whose postbyte form is compiled in.
template <unsigned OPCODE, typename Code>
uint32_t execute_chained_on(CHAINED_ARGUMENTS)
{
    static_assert(!dispatches_on_postbyte<OPCODE>);
    constexpr bool jumps = may_jump(OPCODE, 0);
    return run_and_continue<jumps>(CHAINED_ARGUMENT_NAMES, [opcode_address, bytes](RegisterCopy& copy) HOT_LAMBDA {
        Code code;
        code.pc = opcode_address + 1;
        code.bytes = bytes >> 8;
        return execute_opcode<OPCODE>(copy, code);
    });
}

// The indexed opcodes (the invalid ones of their rows aside) have a handler per postbyte
// form, which a table in the opcode's handler selects.
template <unsigned OPCODE>
constexpr bool dispatches_on_indexed_form =
    (OPCODE >= 0x30 && OPCODE <= 0x33) || (OPCODE & 0xF0) == 0xA0 || (OPCODE & 0xF0) == 0xE0 ||
    ((OPCODE & 0xF0) == 0x60 && OPCODE != 0x61 && OPCODE != 0x62 && OPCODE != 0x65 && OPCODE != 0x6B);

template <unsigned OPCODE, unsigned POSTBYTE>
constexpr ChainedHandler indexed_form_handler()
{
    constexpr std::optional<unsigned> form = known_indexed_form(POSTBYTE);
    if constexpr (form.has_value())
        return execute_chained_on<OPCODE, KnownIndexedCode<*form>>;
    else
        return execute_chained_on<OPCODE, PrefetchedCode>;
}

template <unsigned OPCODE, std::size_t... POSTBYTES>
constexpr std::array<ChainedHandler, 256> make_indexed_form_handlers(std::index_sequence<POSTBYTES...>)
{
    return {indexed_form_handler<OPCODE, POSTBYTES>()...};
}

template <unsigned OPCODE>
inline constexpr std::array<ChainedHandler, 256> indexed_form_handlers =
    make_indexed_form_handlers<OPCODE>(std::make_index_sequence<256>{});

template <unsigned OPCODE>
uint32_t execute_chained(CHAINED_ARGUMENTS)
{
    if constexpr (dispatches_on_postbyte<OPCODE>)
        return postbyte_handlers<OPCODE>[static_cast<uint8_t>(bytes >> 8)](CHAINED_ARGUMENT_NAMES);
    else if constexpr (dispatches_on_indexed_form<OPCODE>)
        return indexed_form_handlers<OPCODE>[static_cast<uint8_t>(bytes >> 8)](CHAINED_ARGUMENT_NAMES);
    else
        return execute_chained_on<OPCODE, PrefetchedCode>(CHAINED_ARGUMENT_NAMES);
}

#undef CHAINED_ARGUMENT_NAMES
#undef CHAINED_ARGUMENTS

template <std::size_t... OPCODES>
constexpr std::array<ChainedHandler, 256> make_chained_handlers(std::index_sequence<OPCODES...>)
{
    return {execute_chained<OPCODES>...};
}

}  // namespace

const std::array<ChainedHandler, 256> chained_handlers = make_chained_handlers(std::make_index_sequence<256>{});
