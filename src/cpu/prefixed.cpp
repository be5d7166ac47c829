// The second-level opcode pages behind the prefixes 0x10 and 0x11.
#include "cpu/branches.h"
#include "cpu/operands.h"
#include "cpu/stack.h"
#include "cpu/step.h"

namespace {

inline void long_branch(bool taken)
{
    if (taken) {
        uint16_t offset = mem_read_u16(cpu.PC.w);
        cpu.PC.w = static_cast<uint16_t>(cpu.PC.w + offset + 2);
    } else {
        cpu.PC.w = static_cast<uint16_t>(cpu.PC.w + 2);
    }
}

}  // namespace

StepResult execute_page_10()
{
    uint8_t second = fetch_byte();
    if (second <= 0x20)
        return refused_page_10;
    switch (second) {
    case 0x21: case 0x22: case 0x23: case 0x24: case 0x25: case 0x26: case 0x27:
    case 0x28: case 0x29: case 0x2A: case 0x2B: case 0x2C: case 0x2D: case 0x2E: case 0x2F:
        long_branch(branch_condition(second));
        return 0;
    case 0x3F: enter_swi2(); return 0;

    case 0x83: alu_cmp16(cpu.D.w, operand16<Mode::immediate>()); return 0;
    case 0x93: alu_cmp16(cpu.D.w, operand16<Mode::direct>()); return 0;
    case 0xA3: alu_cmp16(cpu.D.w, operand16<Mode::indexed>()); return 0;
    case 0xB3: alu_cmp16(cpu.D.w, operand16<Mode::extended>()); return 0;

    case 0x8C: alu_cmp16(cpu.Y.w, operand16<Mode::immediate>()); return 0;
    case 0x9C: alu_cmp16(cpu.Y.w, operand16<Mode::direct>()); return 0;
    case 0xAC: alu_cmp16(cpu.Y.w, operand16<Mode::indexed>()); return 0;
    case 0xBC: alu_cmp16(cpu.Y.w, operand16<Mode::extended>()); return 0;

    case 0x8E: load16<Mode::immediate>(cpu.Y.w); return 0;
    case 0x9E: load16<Mode::direct>(cpu.Y.w); return 0;
    case 0xAE: load16<Mode::indexed>(cpu.Y.w); return 0;
    case 0xBE: load16<Mode::extended>(cpu.Y.w); return 0;

    case 0x9F: store16<Mode::direct>(cpu.Y.w); return 0;
    case 0xAF: store16<Mode::indexed>(cpu.Y.w); return 0;
    case 0xBF: store16<Mode::extended>(cpu.Y.w); return 0;

    case 0xCE: load16<Mode::immediate>(cpu.S.w); return 0;
    case 0xDE: load16<Mode::direct>(cpu.S.w); return 0;
    case 0xEE: load16<Mode::indexed>(cpu.S.w); return 0;
    case 0xFE: load16<Mode::extended>(cpu.S.w); return 0;

    case 0xDF: store16<Mode::direct>(cpu.S.w); return 0;
    case 0xEF: store16<Mode::indexed>(cpu.S.w); return 0;
    case 0xFF: store16<Mode::extended>(cpu.S.w); return 0;

    default: return refused_page_10;
    }
}

StepResult execute_page_11()
{
    uint8_t second = fetch_byte();
    switch (second) {
    case 0x3F: enter_swi3(); return 0;
    case 0x83: alu_cmp16(cpu.U.w, operand16<Mode::immediate>()); return 0;
    case 0x93: alu_cmp16(cpu.U.w, operand16<Mode::direct>()); return 0;
    case 0xA3: alu_cmp16(cpu.U.w, operand16<Mode::indexed>()); return 0;
    case 0xB3: alu_cmp16(cpu.U.w, operand16<Mode::extended>()); return 0;
    case 0x8C: alu_cmp16(cpu.S.w, operand16<Mode::immediate>()); return 0;
    case 0x9C: alu_cmp16(cpu.S.w, operand16<Mode::direct>()); return 0;
    case 0xAC: alu_cmp16(cpu.S.w, operand16<Mode::indexed>()); return 0;
    case 0xBC: alu_cmp16(cpu.S.w, operand16<Mode::extended>()); return 0;
    default: return refused_page_11;
    }
}
