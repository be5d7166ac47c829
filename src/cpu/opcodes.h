// The unprefixed opcode map: what each opcode does, from either code stream, on the
// register file it is given: the machine's (cpu_step) or the run loop's own copy
// (cpu_run). Nothing here names the machine's register file (cpu/cpu_state.h): a file
// that compiles these bodies includes this header before that one, so that a body that
// named it would not compile.
//
// Every body receives PC (already past the opcode) as a local, decodes its operands
// from its code stream and returns the new PC with its result, which its caller keeps.
// Bodies whose operation reads or writes cpu.PC itself (stacking PC, EXG/TFR with PC,
// interrupts) store it first and return what the operation left there.
#pragma once

#include "cpu/branches.h"
#include "cpu/operands.h"
#include "cpu/prefixed.h"
#include "cpu/stack.h"
#include "cpu/step_result.h"
#include "cpu/transfer.h"

namespace opcode_detail {

template <Mode M, typename Code>
HOT_INLINE void read_modify_write(CpuState& cpu, Code& code, uint8_t (*op)(CpuState&, uint8_t))
{
    uint16_t ea = effective_address<M>(cpu, code);
    mem_write(ea, op(cpu, mem_read(ea)));
}

template <Mode M, typename Code>
HOT_INLINE void test_memory(CpuState& cpu, Code& code)
{
    flags_ld8(cpu, mem_read(effective_address<M>(cpu, code)));
}

// CLR on memory sets the flags first and never reads the location.
template <Mode M, typename Code>
HOT_INLINE void clear_memory(CpuState& cpu, Code& code)
{
    alu_clr(cpu);
    mem_write(effective_address<M>(cpu, code), 0);
}

template <typename Code>
HOT_INLINE void short_branch(Code& code, bool taken)
{
    if (taken)
        code.pc = static_cast<uint16_t>(code.pc + signed_byte(peek_byte(code)) + 1);
    else
        code.pc += 1;
}

// Pushes the return address code.pc, as push_s(0x80) would push PC, and continues at the
// target.
template <typename Code>
HOT_INLINE void call_subroutine(CpuState& cpu, Code& code, uint16_t target)
{
    push_return_address(cpu, code.pc);
    code.pc = target;
}

template <typename Code>
HOT_INLINE void load_effective_address(CpuState& cpu, Code& code, uint16_t& reg, bool sets_z)
{
    reg = indexed_address(cpu, code);
    if (sets_z)
        cpu.CC = static_cast<uint8_t>((cpu.CC & ~CC_Z) | (reg == 0 ? CC_Z : 0));
}

HOT_INLINE void return_from_interrupt(CpuState& cpu)
{
    pull_s(cpu, 0x01);
    pull_s(cpu, (cpu.CC & CC_E) ? 0xFE : 0x80);
}

}  // namespace opcode_detail

// The read-modify-write layout shared by the direct, indexed and extended rows.
#define MEMORY_RMW_ROW(base, M)                                                  \
    case base + 0x0: read_modify_write<M>(cpu, code, alu_neg); break;            \
    case base + 0x3: read_modify_write<M>(cpu, code, alu_com); break;            \
    case base + 0x4: read_modify_write<M>(cpu, code, alu_lsr); break;            \
    case base + 0x6: read_modify_write<M>(cpu, code, alu_ror); break;            \
    case base + 0x7: read_modify_write<M>(cpu, code, alu_asr); break;            \
    case base + 0x8: read_modify_write<M>(cpu, code, alu_asl); break;            \
    case base + 0x9: read_modify_write<M>(cpu, code, alu_rol); break;            \
    case base + 0xA: read_modify_write<M>(cpu, code, alu_dec); break;            \
    case base + 0xC: read_modify_write<M>(cpu, code, alu_inc); break;            \
    case base + 0xD: test_memory<M>(cpu, code); break;                           \
    case base + 0xE: code.pc = effective_address<M>(cpu, code); break; /* JMP */ \
    case base + 0xF: clear_memory<M>(cpu, code); break;

#define REGISTER_RMW_ROW(base, R)                \
    case base + 0x0: R = alu_neg(cpu, R); break;   \
    case base + 0x3: R = alu_com(cpu, R); break;   \
    case base + 0x4: R = alu_lsr(cpu, R); break;   \
    case base + 0x6: R = alu_ror(cpu, R); break;   \
    case base + 0x7: R = alu_asr(cpu, R); break;   \
    case base + 0x8: R = alu_asl(cpu, R); break;   \
    case base + 0x9: R = alu_rol(cpu, R); break;   \
    case base + 0xA: R = alu_dec(cpu, R); break;   \
    case base + 0xC: R = alu_inc(cpu, R); break;   \
    case base + 0xD: flags_ld8(cpu, R); break;     \
    case base + 0xF: R = alu_clr(cpu); break;

// Nibbles 0-B and E of the register-memory rows, alike on the A side and the B side.
#define ACCUMULATOR_ROW(base, M, R, R16_LOAD)                                           \
    case base + 0x0: alu_sub8(cpu, R, operand8<M>(cpu, code)); break;                             \
    case base + 0x1: alu_cmp8(cpu, R, operand8<M>(cpu, code)); break;                             \
    case base + 0x2: alu_sbc8(cpu, R, operand8<M>(cpu, code)); break;                             \
    case base + 0x4: R &= operand8<M>(cpu, code); flags_ld8(cpu, R); break;                       \
    case base + 0x5: flags_ld8(cpu, static_cast<uint8_t>(R & operand8<M>(cpu, code))); break;     \
    case base + 0x6: R = operand8<M>(cpu, code); flags_ld8(cpu, R); break;                        \
    case base + 0x8: R ^= operand8<M>(cpu, code); flags_ld8(cpu, R); break;                       \
    case base + 0x9: alu_adc8(cpu, R, operand8<M>(cpu, code)); break;                             \
    case base + 0xA: R |= operand8<M>(cpu, code); flags_ld8(cpu, R); break;                       \
    case base + 0xB: alu_add8(cpu, R, operand8<M>(cpu, code)); break;                             \
    case base + 0xE: load16<M>(cpu, code, R16_LOAD); break;

#define A_MEMORY_ROW(base, M)                                                     \
    ACCUMULATOR_ROW(base, M, A, cpu.X.w)                                          \
    case base + 0x3: alu_sub16(cpu, cpu.D.w, operand16<M>(cpu, code)); break;              \
    case base + 0x7: store8<M>(cpu, code, static_cast<uint8_t>(cpu.D.w >> 8)); break;                                   \
    case base + 0xC: alu_cmp16(cpu, cpu.X.w, operand16<M>(cpu, code)); break;              \
    case base + 0xD: call_subroutine(cpu, code, effective_address<M>(cpu, code)); break; /* JSR */ \
    case base + 0xF: store16<M>(cpu, code, cpu.X.w); break;

#define B_MEMORY_ROW(base, M)                                         \
    ACCUMULATOR_ROW(base, M, B, cpu.U.w)                              \
    case base + 0x3: alu_add16(cpu, cpu.D.w, operand16<M>(cpu, code)); break;  \
    case base + 0x7: store8<M>(cpu, code, static_cast<uint8_t>(cpu.D.w)); break;                       \
    case base + 0xC: load16<M>(cpu, code, cpu.D.w); break;                 \
    case base + 0xD: store16<M>(cpu, code, cpu.D.w); break;                \
    case base + 0xF: store16<M>(cpu, code, cpu.U.w); break;

// The page-1 map by row (high nibble) and column (low nibble); "-" is an invalid
// opcode, returned to the caller. Rows 0, 6 and 7 share one layout on memory (direct,
// indexed, extended), rows 4 and 5 the same on A and B; rows 8-B are the A side and C-F
// the B side of the register-memory operations (immediate, direct, indexed, extended).
//
//      x0    x1    x2    x3    x4    x5    x6    x7    x8    x9    xA    xB    xC    xD    xE    xF
// 0x   NEG   BRN   -     COM   LSR   -     ROR   ASR   ASL   ROL   DEC   -     INC   TST   JMP   CLR
// 1x   p.10  p.11  NOP   SYNC  -     -     LBRA  LBSR  -     DAA   ORCC  -     ANDCC SEX   EXG   TFR
// 2x   BRA   BRN   BHI   BLS   BCC   BCS   BNE   BEQ   BVC   BVS   BPL   BMI   BGE   BLT   BGT   BLE
// 3x   LEAX  LEAY  LEAS  LEAU  PSHS  PULS  PSHU  PULU  -     RTS   ABX   RTI   CWAI  MUL   -     SWI
// 4x   NEGA  -     -     COMA  LSRA  -     RORA  ASRA  ASLA  ROLA  DECA  -     INCA  TSTA  -     CLRA
// 5x   NEGB  -     -     COMB  LSRB  -     RORB  ASRB  ASLB  ROLB  DECB  -     INCB  TSTB  -     CLRB
// 6x   NEG   -     -     COM   LSR   -     ROR   ASR   ASL   ROL   DEC   -     INC   TST   JMP   CLR
// 7x   NEG   -     -     COM   LSR   -     ROR   ASR   ASL   ROL   DEC   -     INC   TST   JMP   CLR
// 8x   SUBA  CMPA  SBCA  SUBD  ANDA  BITA  LDA   -     EORA  ADCA  ORA   ADDA  CMPX  BSR   LDX   -
// 9x   SUBA  CMPA  SBCA  SUBD  ANDA  BITA  LDA   STA   EORA  ADCA  ORA   ADDA  CMPX  JSR   LDX   STX
// Ax   SUBA  CMPA  SBCA  SUBD  ANDA  BITA  LDA   STA   EORA  ADCA  ORA   ADDA  CMPX  JSR   LDX   STX
// Bx   SUBA  CMPA  SBCA  SUBD  ANDA  BITA  LDA   STA   EORA  ADCA  ORA   ADDA  CMPX  JSR   LDX   STX
// Cx   SUBB  CMPB  SBCB  ADDD  ANDB  BITB  LDB   -     EORB  ADCB  ORB   ADDB  LDD   -     LDU   -
// Dx   SUBB  CMPB  SBCB  ADDD  ANDB  BITB  LDB   STB   EORB  ADCB  ORB   ADDB  LDD   STD   LDU   STU
// Ex   SUBB  CMPB  SBCB  ADDD  ANDB  BITB  LDB   STB   EORB  ADCB  ORB   ADDB  LDD   STD   LDU   STU
// Fx   SUBB  CMPB  SBCB  ADDD  ANDB  BITB  LDB   STB   EORB  ADCB  ORB   ADDB  LDD   STD   LDU   STU
//
// 0x01 is executed as BRN; p.10 and p.11 are the prefixed pages (cpu/prefixed.h).
//
// One handler per opcode: the switch on a constant folds to its one case, so each
// handler is a small function of its own and the step is a single indexed jump.
template <unsigned OPCODE, typename Code>
HOT_INLINE StepOutcome execute_opcode(CpuState& cpu, Code code)
{
    using namespace opcode_detail;
    constexpr uint8_t opcode = OPCODE;
    [[maybe_unused]] const auto A = accumulator_A(cpu);
    [[maybe_unused]] const auto B = accumulator_B(cpu);
    switch (opcode) {
    MEMORY_RMW_ROW(0x00, Mode::direct)
    case 0x01: code.pc += 1; break;  // BRN; the offset is not read

    case 0x10: return execute_page_10(cpu, code);
    case 0x11: return execute_page_11(cpu, code);
    case 0x12: break;  // NOP
    case 0x13: break;  // SYNC: no wait for an interrupt
    case 0x16: {       // LBRA
        uint16_t offset = peek_word(code);
        code.pc = static_cast<uint16_t>(code.pc + 2 + offset);
        break;
    }
    case 0x17: {  // LBSR
        uint16_t offset = fetch_word(code);
        call_subroutine(cpu, code, static_cast<uint16_t>(code.pc + offset));
        break;
    }
    case 0x19: A = alu_daa(cpu, A); break;
    case 0x1A: cpu.CC |= fetch_byte(code); break;  // ORCC
    case 0x1C: cpu.CC &= fetch_byte(code); break;  // ANDCC
    case 0x1D:                                    // SEX
        A = (B & 0x80) ? 0xFF : 0x00;
        flags_ld16(cpu, cpu.D.w);
        break;
    case 0x1E: {  // EXG
        uint8_t postbyte = fetch_byte(code);
        return {exchange_registers(cpu, postbyte, code.pc), 0};
    }
    case 0x1F: {  // TFR
        uint8_t postbyte = fetch_byte(code);
        return {transfer_register(cpu, postbyte, code.pc), 0};
    }

    case 0x20: case 0x21: case 0x22: case 0x23: case 0x24: case 0x25: case 0x26: case 0x27:
    case 0x28: case 0x29: case 0x2A: case 0x2B: case 0x2C: case 0x2D: case 0x2E: case 0x2F:
        short_branch(code, branch_condition<opcode>(cpu));
        break;

    case 0x30: load_effective_address(cpu, code, cpu.X.w, true); break;
    case 0x31: load_effective_address(cpu, code, cpu.Y.w, true); break;
    case 0x32: load_effective_address(cpu, code, cpu.S.w, false); break;
    case 0x33: load_effective_address(cpu, code, cpu.U.w, false); break;
    case 0x34: case 0x35: case 0x36: case 0x37: {  // PSHS PULS PSHU PULU: PC may be in the list
        uint8_t mask = fetch_byte(code);
        cpu.PC.w = static_cast<uint16_t>(code.pc);
        if (opcode == 0x34) push_s(cpu, mask);
        if (opcode == 0x35) pull_s(cpu, mask);
        if (opcode == 0x36) push_u(cpu, mask);
        if (opcode == 0x37) pull_u(cpu, mask);
        return {cpu.PC.w, 0};
    }
    case 0x39: return {pull_return_address(cpu), 0};  // RTS
    case 0x3A: cpu.X.w = static_cast<uint16_t>(cpu.X.w + B); break;  // ABX, B unsigned
    case 0x3B: return_from_interrupt(cpu); return {cpu.PC.w, 0};  // RTI: PC from the stack
    case 0x3C:  // CWAI: nothing stacked, no wait
        cpu.CC = static_cast<uint8_t>((cpu.CC & fetch_byte(code)) | CC_E);
        break;
    case 0x3D: alu_mul(cpu); break;
    case 0x3F: return software_interrupt(cpu, code.pc, swi_vector);

    REGISTER_RMW_ROW(0x40, A)
    REGISTER_RMW_ROW(0x50, B)
    MEMORY_RMW_ROW(0x60, Mode::indexed)
    MEMORY_RMW_ROW(0x70, Mode::extended)

    ACCUMULATOR_ROW(0x80, Mode::immediate, A, cpu.X.w)
    case 0x83: alu_sub16(cpu, cpu.D.w, fetch_word(code)); break;
    case 0x8C: alu_cmp16(cpu, cpu.X.w, fetch_word(code)); break;
    case 0x8D: {  // BSR: the offset is read after the return address is pushed
        uint16_t offset_address = code.pc;
        code.pc += 1;
        push_return_address(cpu, code.pc);
        code.pc = static_cast<uint16_t>(code.pc + signed_byte(mem_read(offset_address)));
        break;
    }
    A_MEMORY_ROW(0x90, Mode::direct)
    A_MEMORY_ROW(0xA0, Mode::indexed)
    A_MEMORY_ROW(0xB0, Mode::extended)

    ACCUMULATOR_ROW(0xC0, Mode::immediate, B, cpu.U.w)
    case 0xC3: alu_add16(cpu, cpu.D.w, fetch_word(code)); break;
    case 0xCC: load16<Mode::immediate>(cpu, code, cpu.D.w); break;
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

#undef B_MEMORY_ROW
#undef A_MEMORY_ROW
#undef ACCUMULATOR_ROW
#undef REGISTER_RMW_ROW
#undef MEMORY_RMW_ROW
