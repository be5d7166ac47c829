// The second-level opcode pages behind the prefixes 0x10 and 0x11: one switch on the
// byte after the prefix, whose code stream starts after the prefix.
#pragma once

#include "cpu/branches.h"
#include "cpu/operands.h"
#include "cpu/stack.h"
#include "cpu/step_result.h"

namespace prefixed_detail {

// The offset is read only when the branch is taken.
template <typename Code>
HOT_INLINE void long_branch(Code& code, bool taken)
{
    uint16_t offset = taken ? peek_word(code) : 0;
    code.pc = static_cast<uint16_t>(code.pc + offset + 2);
}

}  // namespace prefixed_detail

// SWI, SWI2 and SWI3: pc is the step's PC, after the opcode.
HOT_INLINE StepOutcome software_interrupt(CpuState& cpu, uint16_t pc, uint16_t vector)
{
    cpu.PC.w = pc;
    enter_interrupt(cpu, vector);
    return {cpu.PC.w, 0};
}

// Page 0x10: the long branches LBRN ... LBLE at 0x21-0x2F (the conditions of the short
// branches 0x21-0x2F), SWI2 at 0x3F, and in rows 8-F (immediate, direct, indexed,
// extended):
//      x3    xC    xE    xF
// 8x   CMPD  CMPY  LDY   -
// 9x   CMPD  CMPY  LDY   STY
// Ax   CMPD  CMPY  LDY   STY
// Bx   CMPD  CMPY  LDY   STY
// Cx   -     -     LDS   -
// Dx   -     -     LDS   STS
// Ex   -     -     LDS   STS
// Fx   -     -     LDS   STS
// Every other byte is refused.
template <typename Code>
HOT_INLINE StepOutcome execute_page_10(CpuState& cpu, Code code)
{
    using prefixed_detail::long_branch;
    const uint8_t second = fetch_byte(code);
    switch (second) {
    case 0x21: case 0x22: case 0x23: case 0x24: case 0x25: case 0x26: case 0x27:
    case 0x28: case 0x29: case 0x2A: case 0x2B: case 0x2C: case 0x2D: case 0x2E: case 0x2F:
        long_branch(code, branch_condition(cpu, second));
        break;
    case 0x3F: return software_interrupt(cpu, code.pc, swi2_vector);

    case 0x83: alu_cmp16(cpu, cpu.D.w, operand16<Mode::immediate>(cpu, code)); break;
    case 0x93: alu_cmp16(cpu, cpu.D.w, operand16<Mode::direct>(cpu, code)); break;
    case 0xA3: alu_cmp16(cpu, cpu.D.w, operand16<Mode::indexed>(cpu, code)); break;
    case 0xB3: alu_cmp16(cpu, cpu.D.w, operand16<Mode::extended>(cpu, code)); break;

    case 0x8C: alu_cmp16(cpu, cpu.Y.w, operand16<Mode::immediate>(cpu, code)); break;
    case 0x9C: alu_cmp16(cpu, cpu.Y.w, operand16<Mode::direct>(cpu, code)); break;
    case 0xAC: alu_cmp16(cpu, cpu.Y.w, operand16<Mode::indexed>(cpu, code)); break;
    case 0xBC: alu_cmp16(cpu, cpu.Y.w, operand16<Mode::extended>(cpu, code)); break;

    case 0x8E: load16<Mode::immediate>(cpu, code, cpu.Y.w); break;
    case 0x9E: load16<Mode::direct>(cpu, code, cpu.Y.w); break;
    case 0xAE: load16<Mode::indexed>(cpu, code, cpu.Y.w); break;
    case 0xBE: load16<Mode::extended>(cpu, code, cpu.Y.w); break;

    case 0x9F: store16<Mode::direct>(cpu, code, cpu.Y.w); break;
    case 0xAF: store16<Mode::indexed>(cpu, code, cpu.Y.w); break;
    case 0xBF: store16<Mode::extended>(cpu, code, cpu.Y.w); break;

    case 0xCE: load16<Mode::immediate>(cpu, code, cpu.S.w); break;
    case 0xDE: load16<Mode::direct>(cpu, code, cpu.S.w); break;
    case 0xEE: load16<Mode::indexed>(cpu, code, cpu.S.w); break;
    case 0xFE: load16<Mode::extended>(cpu, code, cpu.S.w); break;

    case 0xDF: store16<Mode::direct>(cpu, code, cpu.S.w); break;
    case 0xEF: store16<Mode::indexed>(cpu, code, cpu.S.w); break;
    case 0xFF: store16<Mode::extended>(cpu, code, cpu.S.w); break;

    default: return {code.pc, refused_page_10};
    }
    return {code.pc, 0};
}

// Page 0x11: SWI3 at 0x3F, and in rows 8-B:
//      x3    xC
// 8x   CMPU  CMPS
// 9x   CMPU  CMPS
// Ax   CMPU  CMPS
// Bx   CMPU  CMPS
// Every other byte is refused.
template <typename Code>
HOT_INLINE StepOutcome execute_page_11(CpuState& cpu, Code code)
{
    switch (fetch_byte(code)) {
    case 0x3F: return software_interrupt(cpu, code.pc, swi3_vector);
    case 0x83: alu_cmp16(cpu, cpu.U.w, operand16<Mode::immediate>(cpu, code)); break;
    case 0x93: alu_cmp16(cpu, cpu.U.w, operand16<Mode::direct>(cpu, code)); break;
    case 0xA3: alu_cmp16(cpu, cpu.U.w, operand16<Mode::indexed>(cpu, code)); break;
    case 0xB3: alu_cmp16(cpu, cpu.U.w, operand16<Mode::extended>(cpu, code)); break;
    case 0x8C: alu_cmp16(cpu, cpu.S.w, operand16<Mode::immediate>(cpu, code)); break;
    case 0x9C: alu_cmp16(cpu, cpu.S.w, operand16<Mode::direct>(cpu, code)); break;
    case 0xAC: alu_cmp16(cpu, cpu.S.w, operand16<Mode::indexed>(cpu, code)); break;
    case 0xBC: alu_cmp16(cpu, cpu.S.w, operand16<Mode::extended>(cpu, code)); break;
    default: return {code.pc, refused_page_11};
    }
    return {code.pc, 0};
}
