// The instruction step and the unprefixed opcode map.
#include "cpu/step.h"

#include "cpu/branches.h"
#include "cpu/operands.h"
#include "cpu/stack.h"

namespace {

template <Mode M, typename Op>
inline void read_modify_write(Op op)
{
    uint16_t ea = effective_address<M>();
    mem_write(ea, op(mem_read_u8(ea)));
}

template <Mode M>
inline void test_memory()
{
    flags_ld8(mem_read_u8(effective_address<M>()));
}

// CLR on memory sets the flags first and never reads the location.
template <Mode M>
inline void clear_memory()
{
    alu_clr();
    mem_write(effective_address<M>(), 0);
}

inline void short_branch(bool taken)
{
    if (taken)
        cpu.PC.w = static_cast<uint16_t>(cpu.PC.w + signed_byte(mem_read_u8(cpu.PC.w)) + 1);
    else
        cpu.PC.w = static_cast<uint16_t>(cpu.PC.w + 1);
}

inline void jump_to_subroutine(uint16_t target)
{
    push_s(0x80);
    cpu.PC.w = target;
}

inline void load_effective_address(uint16_t& reg, bool sets_z)
{
    reg = indexed_address();
    if (sets_z)
        cpu.CC = static_cast<uint8_t>((cpu.CC & ~CC_Z) | (reg == 0 ? CC_Z : 0));
}

inline void return_from_interrupt()
{
    pull_s(0x01);
    pull_s((cpu.CC & CC_E) ? 0xFE : 0x80);
}

}  // namespace

// The read-modify-write layout shared by the direct, indexed and extended rows.
#define MEMORY_RMW_ROW(base, M)                                           \
    case base + 0x0: read_modify_write<M>(alu_neg); return 0;          \
    case base + 0x3: read_modify_write<M>(alu_com); return 0;          \
    case base + 0x4: read_modify_write<M>(alu_lsr); return 0;          \
    case base + 0x6: read_modify_write<M>(alu_ror); return 0;          \
    case base + 0x7: read_modify_write<M>(alu_asr); return 0;          \
    case base + 0x8: read_modify_write<M>(alu_asl); return 0;          \
    case base + 0x9: read_modify_write<M>(alu_rol); return 0;          \
    case base + 0xA: read_modify_write<M>(alu_dec); return 0;          \
    case base + 0xC: read_modify_write<M>(alu_inc); return 0;          \
    case base + 0xD: test_memory<M>(); return 0;                       \
    case base + 0xE: cpu.PC.w = effective_address<M>(); return 0;      \
    case base + 0xF: clear_memory<M>(); return 0;

#define REGISTER_RMW_ROW(base, R)                  \
    case base + 0x0: R = alu_neg(R); return 0;  \
    case base + 0x3: R = alu_com(R); return 0;  \
    case base + 0x4: R = alu_lsr(R); return 0;  \
    case base + 0x6: R = alu_ror(R); return 0;  \
    case base + 0x7: R = alu_asr(R); return 0;  \
    case base + 0x8: R = alu_asl(R); return 0;  \
    case base + 0x9: R = alu_rol(R); return 0;  \
    case base + 0xA: R = alu_dec(R); return 0;  \
    case base + 0xC: R = alu_inc(R); return 0;  \
    case base + 0xD: flags_ld8(R); return 0;    \
    case base + 0xF: R = alu_clr(); return 0;

// Nibbles 0-B and E of the register-memory rows, alike on the A side and the B side.
#define ACCUMULATOR_ROW(base, M, R, R16_LOAD)                                     \
    case base + 0x0: alu_sub8(R, operand8<M>()); return 0;                      \
    case base + 0x1: alu_cmp8(R, operand8<M>()); return 0;                      \
    case base + 0x2: alu_sbc8(R, operand8<M>()); return 0;                      \
    case base + 0x4: R &= operand8<M>(); flags_ld8(R); return 0;                \
    case base + 0x5: flags_ld8(static_cast<uint8_t>(R & operand8<M>())); return 0; \
    case base + 0x6: R = operand8<M>(); flags_ld8(R); return 0;                 \
    case base + 0x8: R ^= operand8<M>(); flags_ld8(R); return 0;                \
    case base + 0x9: alu_adc8(R, operand8<M>()); return 0;                      \
    case base + 0xA: R |= operand8<M>(); flags_ld8(R); return 0;                \
    case base + 0xB: alu_add8(R, operand8<M>()); return 0;                      \
    case base + 0xE: load16<M>(R16_LOAD); return 0;

#define A_MEMORY_ROW(base, M)                                              \
    ACCUMULATOR_ROW(base, M, A, cpu.X.w)                                   \
    case base + 0x3: alu_sub16(cpu.D.w, operand16<M>()); return 0;      \
    case base + 0x7: store8<M>(A); return 0;                             \
    case base + 0xC: alu_cmp16(cpu.X.w, operand16<M>()); return 0;      \
    case base + 0xD: jump_to_subroutine(effective_address<M>()); return 0; \
    case base + 0xF: store16<M>(cpu.X.w); return 0;

#define B_MEMORY_ROW(base, M)                                              \
    ACCUMULATOR_ROW(base, M, B, cpu.U.w)                                   \
    case base + 0x3: alu_add16(cpu.D.w, operand16<M>()); return 0;      \
    case base + 0x7: store8<M>(B); return 0;                             \
    case base + 0xC: load16<M>(cpu.D.w); return 0;                       \
    case base + 0xD: store16<M>(cpu.D.w); return 0;                      \
    case base + 0xF: store16<M>(cpu.U.w); return 0;

StepResult cpu_step()
{
    uint8_t& A = cpu.D.hi;
    uint8_t& B = cpu.D.lo;
    uint8_t opcode = fetch_byte();
    switch (opcode) {
    MEMORY_RMW_ROW(0x00, Mode::direct)
    case 0x01: cpu.PC.w = static_cast<uint16_t>(cpu.PC.w + 1); return 0;  // BRN

    case 0x10: return execute_page_10();
    case 0x11: return execute_page_11();
    case 0x12: return 0;  // NOP
    case 0x13: return 0;  // SYNC: no wait for an interrupt
    case 0x16: {          // LBRA
        uint16_t offset = mem_read_u16(cpu.PC.w);
        cpu.PC.w = static_cast<uint16_t>(cpu.PC.w + 2 + offset);
        return 0;
    }
    case 0x17: {  // LBSR
        uint16_t offset = fetch_word();
        push_s(0x80);
        cpu.PC.w = static_cast<uint16_t>(cpu.PC.w + offset);
        return 0;
    }
    case 0x19: A = alu_daa(A); return 0;
    case 0x1A: cpu.CC |= fetch_byte(); return 0;
    case 0x1C: cpu.CC &= fetch_byte(); return 0;
    case 0x1D:  // SEX
        A = (B & 0x80) ? 0xFF : 0x00;
        flags_ld16(cpu.D.w);
        return 0;
    case 0x1E: exchange_registers(fetch_byte()); return 0;
    case 0x1F: transfer_register(fetch_byte()); return 0;

    case 0x20: case 0x21: case 0x22: case 0x23: case 0x24: case 0x25: case 0x26: case 0x27:
    case 0x28: case 0x29: case 0x2A: case 0x2B: case 0x2C: case 0x2D: case 0x2E: case 0x2F:
        short_branch(branch_condition(opcode));
        return 0;

    case 0x30: load_effective_address(cpu.X.w, true); return 0;
    case 0x31: load_effective_address(cpu.Y.w, true); return 0;
    case 0x32: load_effective_address(cpu.S.w, false); return 0;
    case 0x33: load_effective_address(cpu.U.w, false); return 0;
    case 0x34: push_s(fetch_byte()); return 0;
    case 0x35: pull_s(fetch_byte()); return 0;
    case 0x36: push_u(fetch_byte()); return 0;
    case 0x37: pull_u(fetch_byte()); return 0;
    case 0x39: pull_s(0x80); return 0;  // RTS
    case 0x3A: cpu.X.w = static_cast<uint16_t>(cpu.X.w + B); return 0;
    case 0x3B: return_from_interrupt(); return 0;
    case 0x3C:  // CWAI: nothing stacked, no wait
        cpu.CC = static_cast<uint8_t>((cpu.CC & fetch_byte()) | CC_E);
        return 0;
    case 0x3D: alu_mul(); return 0;
    case 0x3F: enter_swi(); return 0;

    REGISTER_RMW_ROW(0x40, A)
    REGISTER_RMW_ROW(0x50, B)
    MEMORY_RMW_ROW(0x60, Mode::indexed)
    MEMORY_RMW_ROW(0x70, Mode::extended)

    ACCUMULATOR_ROW(0x80, Mode::immediate, A, cpu.X.w)
    case 0x83: alu_sub16(cpu.D.w, fetch_word()); return 0;
    case 0x8C: alu_cmp16(cpu.X.w, fetch_word()); return 0;
    case 0x8D: {  // BSR: the offset is read after the return address is pushed
        uint16_t offset_address = cpu.PC.w;
        cpu.PC.w = static_cast<uint16_t>(cpu.PC.w + 1);
        push_s(0x80);
        cpu.PC.w = static_cast<uint16_t>(cpu.PC.w + signed_byte(mem_read_u8(offset_address)));
        return 0;
    }
    A_MEMORY_ROW(0x90, Mode::direct)
    A_MEMORY_ROW(0xA0, Mode::indexed)
    A_MEMORY_ROW(0xB0, Mode::extended)

    ACCUMULATOR_ROW(0xC0, Mode::immediate, B, cpu.U.w)
    case 0xC3: alu_add16(cpu.D.w, fetch_word()); return 0;
    case 0xCC: load16<Mode::immediate>(cpu.D.w); return 0;
    B_MEMORY_ROW(0xD0, Mode::direct)
    B_MEMORY_ROW(0xE0, Mode::indexed)
    B_MEMORY_ROW(0xF0, Mode::extended)

    default:
        // 0x02 0x05 0x0B 0x14 0x15 0x18 0x1B 0x38 0x3E 0x41 0x42 0x45 0x4B 0x4E 0x51 0x52
        // 0x55 0x5B 0x5E 0x61 0x62 0x65 0x6B 0x71 0x72 0x75 0x7B 0x87 0x8F 0xC7 0xCD 0xCF
        return opcode;
    }
}
