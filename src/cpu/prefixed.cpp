// The second-level opcode pages behind the prefixes 0x10 and 0x11.
#include "cpu/branches.h"
#include "cpu/operands.h"
#include "cpu/stack.h"
#include "cpu/step.h"

namespace {

// The offset is read only when the branch is taken.
HOT_INLINE void long_branch(uint16_t& pc, bool taken)
{
    uint16_t offset = taken ? mem_read_u16(pc) : 0;
    // The offset counts from the byte after its two bytes, hence the + 2, which also steps over it
    // when the branch is not taken. The cast wraps the sum to 16 bits, so a negative offset works
    // unsigned: pc 0x1000 with offset 0xFFFC gives 0x0FFE.
    pc = static_cast<uint16_t>(pc + offset + 2);
}

}  // namespace

// Works on its own copy of pc, which starts just past the prefix, and hands the advanced value
// back in the outcome; the second field is 0 for an executed instruction and refused_page_10
// otherwise.
StepOutcome execute_page_10(uint16_t pc)
{
    uint8_t second = fetch_byte(pc);
    // Same outcome as the default case, reached without the switch, whose lowest case is 0x21.
    if (second <= 0x20)
        return {pc, refused_page_10};
    switch (second) {
    case 0x21: case 0x22: case 0x23: case 0x24: case 0x25: case 0x26: case 0x27:
    case 0x28: case 0x29: case 0x2A: case 0x2B: case 0x2C: case 0x2D: case 0x2E: case 0x2F:
        long_branch(pc, branch_condition(second));
        break;
    // The interrupt entry works on cpu.PC, not on the local, so pc is stored first and the new PC
    // read back afterwards.
    case 0x3F: cpu.PC.w = pc; enter_swi2(); return {cpu.PC.w, 0};

    case 0x83: alu_cmp16(cpu.D.w, operand16<Mode::immediate>(pc)); break;
    case 0x93: alu_cmp16(cpu.D.w, operand16<Mode::direct>(pc)); break;
    case 0xA3: alu_cmp16(cpu.D.w, operand16<Mode::indexed>(pc)); break;
    case 0xB3: alu_cmp16(cpu.D.w, operand16<Mode::extended>(pc)); break;

    case 0x8C: alu_cmp16(cpu.Y.w, operand16<Mode::immediate>(pc)); break;
    case 0x9C: alu_cmp16(cpu.Y.w, operand16<Mode::direct>(pc)); break;
    case 0xAC: alu_cmp16(cpu.Y.w, operand16<Mode::indexed>(pc)); break;
    case 0xBC: alu_cmp16(cpu.Y.w, operand16<Mode::extended>(pc)); break;

    case 0x8E: load16<Mode::immediate>(pc, cpu.Y.w); break;
    case 0x9E: load16<Mode::direct>(pc, cpu.Y.w); break;
    case 0xAE: load16<Mode::indexed>(pc, cpu.Y.w); break;
    case 0xBE: load16<Mode::extended>(pc, cpu.Y.w); break;

    // Stores have no immediate form, so 0x8F falls to the default, as 0xCF does for S.
    case 0x9F: store16<Mode::direct>(pc, cpu.Y.w); break;
    case 0xAF: store16<Mode::indexed>(pc, cpu.Y.w); break;
    case 0xBF: store16<Mode::extended>(pc, cpu.Y.w); break;

    case 0xCE: load16<Mode::immediate>(pc, cpu.S.w); break;
    case 0xDE: load16<Mode::direct>(pc, cpu.S.w); break;
    case 0xEE: load16<Mode::indexed>(pc, cpu.S.w); break;
    case 0xFE: load16<Mode::extended>(pc, cpu.S.w); break;

    case 0xDF: store16<Mode::direct>(pc, cpu.S.w); break;
    case 0xEF: store16<Mode::indexed>(pc, cpu.S.w); break;
    case 0xFF: store16<Mode::extended>(pc, cpu.S.w); break;

    // pc is left just past the second byte, with no operand consumed.
    default: return {pc, refused_page_10};
    }
    return {pc, 0};
}

// Same contract as execute_page_10, but refusals carry refused_page_11, so the caller can tell
// which prefix was met.
StepOutcome execute_page_11(uint16_t pc)
{
    uint8_t second = fetch_byte(pc);
    switch (second) {
    case 0x3F: cpu.PC.w = pc; enter_swi3(); return {cpu.PC.w, 0};
    case 0x83: alu_cmp16(cpu.U.w, operand16<Mode::immediate>(pc)); break;
    case 0x93: alu_cmp16(cpu.U.w, operand16<Mode::direct>(pc)); break;
    case 0xA3: alu_cmp16(cpu.U.w, operand16<Mode::indexed>(pc)); break;
    case 0xB3: alu_cmp16(cpu.U.w, operand16<Mode::extended>(pc)); break;
    case 0x8C: alu_cmp16(cpu.S.w, operand16<Mode::immediate>(pc)); break;
    case 0x9C: alu_cmp16(cpu.S.w, operand16<Mode::direct>(pc)); break;
    case 0xAC: alu_cmp16(cpu.S.w, operand16<Mode::indexed>(pc)); break;
    case 0xBC: alu_cmp16(cpu.S.w, operand16<Mode::extended>(pc)); break;
    default: return {pc, refused_page_11};
    }
    return {pc, 0};
}
