// The instruction step and the unprefixed opcode map.
//
// Every handler receives PC (already past the opcode) as a local, decodes its operands
// from its code stream and returns the new PC with its result; cpu_step stores it. Handlers whose
// operation reads or writes cpu.PC itself (stacking PC, EXG/TFR with PC, interrupts)
// store it first and return what the operation left there.
#include "cpu/step.h"

#include <array>
#include <utility>

#include "cpu/branches.h"
#include "cpu/operands.h"
#include "cpu/stack.h"
#include "cpu/transfer.h"

namespace {

template <Mode M, typename Code, typename Op>
HOT_INLINE void read_modify_write(Code& code, Op op)
{
    uint16_t ea = effective_address<M>(code);
    mem_write(ea, op(mem_read_u8(ea)));
}

template <Mode M, typename Code>
HOT_INLINE void test_memory(Code& code)
{
    flags_ld8(mem_read_u8(effective_address<M>(code)));
}

// CLR on memory sets the flags first and never reads the location.
template <Mode M, typename Code>
HOT_INLINE void clear_memory(Code& code)
{
    alu_clr();
    mem_write(effective_address<M>(code), 0);
}

template <typename Code>
HOT_INLINE void short_branch(Code& code, bool taken)
{
    if (taken)
        code.pc = static_cast<uint16_t>(code.pc + signed_byte(peek_byte(code)) + 1);
    else
        code.pc = static_cast<uint16_t>(code.pc + 1);
}

// Pushes the return address code.pc, as push_s(0x80) would push PC, and continues at the
// target.
template <typename Code>
HOT_INLINE void call_subroutine(Code& code, uint16_t target)
{
    push_return_address(code.pc);
    code.pc = target;
}

// PSHS and the rest go through cpu.PC only when their postbyte names PC, so that PC
// stays in a register otherwise (EXG and TFR: see cpu/transfer.h).
template <typename Code, typename Operation>
HOT_INLINE StepOutcome with_pc_in_register_file(const Code& code, bool names_pc, Operation operation)
{
    if (!names_pc) {
        operation();
        return {code.pc, 0};
    }
    cpu.PC.w = code.pc;
    operation();
    return {cpu.PC.w, 0};
}

template <typename Code>
HOT_INLINE void load_effective_address(Code& code, uint16_t& reg, bool sets_z)
{
    reg = indexed_address(code);
    if (sets_z)
        cpu.CC = static_cast<uint8_t>((cpu.CC & ~CC_Z) | (reg == 0 ? CC_Z : 0));
}

HOT_INLINE void return_from_interrupt()
{
    pull_s(0x01);
    pull_s((cpu.CC & CC_E) ? 0xFE : 0x80);
}

}  // namespace

// The read-modify-write layout shared by the direct, indexed and extended rows.
#define MEMORY_RMW_ROW(base, M)                                                  \
    case base + 0x0: read_modify_write<M>(code, alu_neg); break;                  \
    case base + 0x3: read_modify_write<M>(code, alu_com); break;                  \
    case base + 0x4: read_modify_write<M>(code, alu_lsr); break;                  \
    case base + 0x6: read_modify_write<M>(code, alu_ror); break;                  \
    case base + 0x7: read_modify_write<M>(code, alu_asr); break;                  \
    case base + 0x8: read_modify_write<M>(code, alu_asl); break;                  \
    case base + 0x9: read_modify_write<M>(code, alu_rol); break;                  \
    case base + 0xA: read_modify_write<M>(code, alu_dec); break;                  \
    case base + 0xC: read_modify_write<M>(code, alu_inc); break;                  \
    case base + 0xD: test_memory<M>(code); break;                                 \
    case base + 0xE: code.pc = effective_address<M>(code); break; /* JMP */           \
    case base + 0xF: clear_memory<M>(code); break;

#define REGISTER_RMW_ROW(base, R)                \
    case base + 0x0: R = alu_neg(R); break;   \
    case base + 0x3: R = alu_com(R); break;   \
    case base + 0x4: R = alu_lsr(R); break;   \
    case base + 0x6: R = alu_ror(R); break;   \
    case base + 0x7: R = alu_asr(R); break;   \
    case base + 0x8: R = alu_asl(R); break;   \
    case base + 0x9: R = alu_rol(R); break;   \
    case base + 0xA: R = alu_dec(R); break;   \
    case base + 0xC: R = alu_inc(R); break;   \
    case base + 0xD: flags_ld8(R); break;     \
    case base + 0xF: R = alu_clr(); break;

// Nibbles 0-B and E of the register-memory rows, alike on the A side and the B side.
#define ACCUMULATOR_ROW(base, M, R, R16_LOAD)                                           \
    case base + 0x0: alu_sub8(R, operand8<M>(code)); break;                             \
    case base + 0x1: alu_cmp8(R, operand8<M>(code)); break;                             \
    case base + 0x2: alu_sbc8(R, operand8<M>(code)); break;                             \
    case base + 0x4: R &= operand8<M>(code); flags_ld8(R); break;                       \
    case base + 0x5: flags_ld8(static_cast<uint8_t>(R & operand8<M>(code))); break;     \
    case base + 0x6: R = operand8<M>(code); flags_ld8(R); break;                        \
    case base + 0x8: R ^= operand8<M>(code); flags_ld8(R); break;                       \
    case base + 0x9: alu_adc8(R, operand8<M>(code)); break;                             \
    case base + 0xA: R |= operand8<M>(code); flags_ld8(R); break;                       \
    case base + 0xB: alu_add8(R, operand8<M>(code)); break;                             \
    case base + 0xE: load16<M>(code, R16_LOAD); break;

#define A_MEMORY_ROW(base, M)                                                     \
    ACCUMULATOR_ROW(base, M, A, cpu.X.w)                                          \
    case base + 0x3: alu_sub16(cpu.D.w, operand16<M>(code)); break;              \
    case base + 0x7: store8<M>(code, cpu.D.hi); break;                                   \
    case base + 0xC: alu_cmp16(cpu.X.w, operand16<M>(code)); break;              \
    case base + 0xD: call_subroutine(code, effective_address<M>(code)); break; /* JSR */ \
    case base + 0xF: store16<M>(code, cpu.X.w); break;

#define B_MEMORY_ROW(base, M)                                         \
    ACCUMULATOR_ROW(base, M, B, cpu.U.w)                              \
    case base + 0x3: alu_add16(cpu.D.w, operand16<M>(code)); break;  \
    case base + 0x7: store8<M>(code, cpu.D.lo); break;                       \
    case base + 0xC: load16<M>(code, cpu.D.w); break;                 \
    case base + 0xD: store16<M>(code, cpu.D.w); break;                \
    case base + 0xF: store16<M>(code, cpu.U.w); break;

namespace {

// One handler per opcode: the switch on a constant folds to its one case, so each
// handler is a small function of its own and the step is a single indexed jump.
template <unsigned OPCODE, typename Code>
HOT_INLINE StepOutcome execute_opcode(Code code)
{
    constexpr uint8_t opcode = OPCODE;
    [[maybe_unused]] const auto& A = accumulator_A;
    [[maybe_unused]] const auto& B = accumulator_B;
    switch (opcode) {
    MEMORY_RMW_ROW(0x00, Mode::direct)
    case 0x01: code.pc = static_cast<uint16_t>(code.pc + 1); break;  // BRN; the offset is not read

    case 0x10: return execute_page_10(code);
    case 0x11: return execute_page_11(code);
    case 0x12: break;  // NOP
    case 0x13: break;  // SYNC: no wait for an interrupt
    case 0x16: {       // LBRA
        uint16_t offset = peek_word(code);
        code.pc = static_cast<uint16_t>(code.pc + 2 + offset);
        break;
    }
    case 0x17: {  // LBSR
        uint16_t offset = fetch_word(code);
        call_subroutine(code, static_cast<uint16_t>(code.pc + offset));
        break;
    }
    case 0x19: A = alu_daa(A); break;
    case 0x1A: cpu.CC |= fetch_byte(code); break;  // ORCC
    case 0x1C: cpu.CC &= fetch_byte(code); break;  // ANDCC
    case 0x1D:                                    // SEX
        A = (B & 0x80) ? 0xFF : 0x00;
        flags_ld16(cpu.D.w);
        break;
    case 0x1E: {  // EXG
        uint8_t postbyte = fetch_byte(code);
        return {exchange_registers(postbyte, code.pc), 0};
    }
    case 0x1F: {  // TFR
        uint8_t postbyte = fetch_byte(code);
        return {transfer_register(postbyte, code.pc), 0};
    }

    case 0x20: case 0x21: case 0x22: case 0x23: case 0x24: case 0x25: case 0x26: case 0x27:
    case 0x28: case 0x29: case 0x2A: case 0x2B: case 0x2C: case 0x2D: case 0x2E: case 0x2F:
        short_branch(code, branch_condition(opcode));
        break;

    case 0x30: load_effective_address(code, cpu.X.w, true); break;
    case 0x31: load_effective_address(code, cpu.Y.w, true); break;
    case 0x32: load_effective_address(code, cpu.S.w, false); break;
    case 0x33: load_effective_address(code, cpu.U.w, false); break;
    case 0x34: case 0x35: case 0x36: case 0x37: {  // PSHS PULS PSHU PULU
        uint8_t mask = fetch_byte(code);
        return with_pc_in_register_file(code, (mask & 0x80) != 0, [=] {
            if constexpr (opcode == 0x34) push_s(mask);
            if constexpr (opcode == 0x35) pull_s(mask);
            if constexpr (opcode == 0x36) push_u(mask);
            if constexpr (opcode == 0x37) pull_u(mask);
        });
    }
    case 0x39: return {pull_return_address(), 0};  // RTS
    case 0x3A: cpu.X.w = static_cast<uint16_t>(cpu.X.w + B); break;  // ABX, B unsigned
    case 0x3B: return_from_interrupt(); return {cpu.PC.w, 0};  // RTI: PC from the stack
    case 0x3C:  // CWAI: nothing stacked, no wait
        cpu.CC = static_cast<uint8_t>((cpu.CC & fetch_byte(code)) | CC_E);
        break;
    case 0x3D: alu_mul(); break;
    case 0x3F: cpu.PC.w = code.pc; enter_swi(); return {cpu.PC.w, 0};

    REGISTER_RMW_ROW(0x40, A)
    REGISTER_RMW_ROW(0x50, B)
    MEMORY_RMW_ROW(0x60, Mode::indexed)
    MEMORY_RMW_ROW(0x70, Mode::extended)

    ACCUMULATOR_ROW(0x80, Mode::immediate, A, cpu.X.w)
    case 0x83: alu_sub16(cpu.D.w, fetch_word(code)); break;
    case 0x8C: alu_cmp16(cpu.X.w, fetch_word(code)); break;
    case 0x8D: {  // BSR: the offset is read after the return address is pushed
        uint16_t offset_address = code.pc;
        code.pc = static_cast<uint16_t>(code.pc + 1);
        push_return_address(code.pc);
        code.pc = static_cast<uint16_t>(code.pc + signed_byte(mem_read_u8(offset_address)));
        break;
    }
    A_MEMORY_ROW(0x90, Mode::direct)
    A_MEMORY_ROW(0xA0, Mode::indexed)
    A_MEMORY_ROW(0xB0, Mode::extended)

    ACCUMULATOR_ROW(0xC0, Mode::immediate, B, cpu.U.w)
    case 0xC3: alu_add16(cpu.D.w, fetch_word(code)); break;
    case 0xCC: load16<Mode::immediate>(code, cpu.D.w); break;
    B_MEMORY_ROW(0xD0, Mode::direct)
    B_MEMORY_ROW(0xE0, Mode::indexed)
    B_MEMORY_ROW(0xF0, Mode::extended)

    default:
        // 0x02 0x05 0x0B 0x14 0x15 0x18 0x1B 0x38 0x3E 0x41 0x42 0x45 0x4B 0x4E 0x51 0x52
        // 0x55 0x5B 0x5E 0x61 0x62 0x65 0x6B 0x71 0x72 0x75 0x7B 0x87 0x8F 0xC7 0xCD 0xCF:
        // not executed, PC left just past the opcode.
        return {code.pc, opcode};
    }
    return {code.pc, 0};
}

template <unsigned OPCODE>
StepOutcome execute_from_bus(uint16_t pc)
{
    return execute_opcode<OPCODE>(BusCode{pc});
}

template <unsigned OPCODE>
StepOutcome execute_prefetched(uint32_t opcode_address, uint64_t bytes)
{
    return execute_opcode<OPCODE>(PrefetchedCode{static_cast<uint16_t>(opcode_address + 1), bytes >> 8});
}

template <std::size_t... OPCODES>
constexpr std::array<OpcodeHandler, 256> make_page_1(std::index_sequence<OPCODES...>)
{
    return {execute_from_bus<OPCODES>...};
}

template <std::size_t... OPCODES>
constexpr std::array<PrefetchedOpcodeHandler, 256> make_prefetched_page_1(std::index_sequence<OPCODES...>)
{
    return {execute_prefetched<OPCODES>...};
}

}  // namespace

const std::array<OpcodeHandler, 256> page_1_handlers = make_page_1(std::make_index_sequence<256>{});
const std::array<PrefetchedOpcodeHandler, 256> prefetched_page_1_handlers =
    make_prefetched_page_1(std::make_index_sequence<256>{});
