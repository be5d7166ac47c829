/*
 * Predicts which addresses an instruction will store to, from its decoded form and the present
 * registers, without running it. It must be asked before the instruction executes, since index
 * registers and stack pointers are read as they stand. The mnemonic selects a kind of store, and
 * the kind selects an effective address or a stretch below a stack pointer. A length of zero means
 * that nothing is stored.
 */
#include "instruction_writes.h"

#include <array>
#include <string_view>

#include "cpu/cpu_state.h"
#include "machine_view.h"

namespace {

enum class Stores : uint8_t { nothing, byte, word, push_s, push_u, call, whole_state };

// By mnemonic: what the instructions that store do. Everything else stores nothing.
struct StoringMnemonic {
    std::string_view mnemonic;
    Stores stores;
};
constexpr StoringMnemonic storing_mnemonics[] = {
    {"STA", Stores::byte},   {"STB", Stores::byte},   {"NEG", Stores::byte},         {"COM", Stores::byte},
    {"LSR", Stores::byte},   {"ROR", Stores::byte},   {"ASR", Stores::byte},         {"ASL", Stores::byte},
    {"LSL", Stores::byte},   {"ROL", Stores::byte},   {"DEC", Stores::byte},         {"INC", Stores::byte},
    {"CLR", Stores::byte},   {"STD", Stores::word},   {"STX", Stores::word},         {"STY", Stores::word},
    {"STU", Stores::word},   {"STS", Stores::word},   {"PSHS", Stores::push_s},      {"PSHU", Stores::push_u},
    {"JSR", Stores::call},   {"BSR", Stores::call},   {"LBSR", Stores::call},        {"SWI", Stores::whole_state},
    {"SWI2", Stores::whole_state}, {"SWI3", Stores::whole_state},
};  // CWAI stacks nothing on this machine: it only changes CC

// The result is found by the entry's position in the instruction table, so the reference must be
// to an element of that table, not to a copy.
Stores stores_of(const InstructionEntry& entry)
{
    // Once per entry: the table is small and fixed.
    static const auto by_entry = [] {
        std::array<Stores, 256> table{};
        for (const InstructionEntry* e = instruction_table_begin(); e != instruction_table_end(); ++e) {
            for (const StoringMnemonic& storing : storing_mnemonics) {
                if (storing.mnemonic == e->mnemonic)
                    table[static_cast<size_t>(e - instruction_table_begin())] = storing.stores;
            }
        }
        return table;
    }();
    return by_entry[static_cast<size_t>(&entry - instruction_table_begin())];
}

// High byte first; the second address wraps from 0xFFFF to 0x0000.
uint16_t peek_word(uint16_t address)
{
    return static_cast<uint16_t>(peek_byte(address) << 8 | peek_byte(static_cast<uint16_t>(address + 1)));
}

uint16_t index_register(IndexBase base)
{
    switch (base) {
    case IndexBase::Y: return cpu.Y.w;
    case IndexBase::U: return cpu.U.w;
    case IndexBase::S: return cpu.S.w;
    default: return cpu.X.w;
    }
}

uint16_t indexed_address(const DecodedInstruction& instruction)
{
    const DecodedIndex& index = instruction.index;
    if (index.extended_indirect)
        return peek_word(static_cast<uint16_t>(instruction.value));
    uint32_t address;
    if (index.base == IndexBase::PC || index.base == IndexBase::PCR) {
        // Relative to the instruction that follows: at 0xC010, with a length of 4 and an offset of
        // 0x10, the address is 0xC024.
        address = instruction.address + instruction.length + index.offset;
    } else {
        uint32_t reg = index_register(index.base);
        switch (index.form) {
        // A and B are signed offsets: 0xFF in A means one below the register.
        case IndexForm::a_offset: address = reg + static_cast<int8_t>(cpu.D.hi); break;
        case IndexForm::b_offset: address = reg + static_cast<int8_t>(cpu.D.lo); break;
        case IndexForm::d_offset: address = reg + cpu.D.w; break;
        // The register has not been decremented yet, so it is done here; the increment forms use
        // the register as it stands.
        case IndexForm::decrement_1: address = reg - 1; break;
        case IndexForm::decrement_2: address = reg - 2; break;
        case IndexForm::offset: address = reg + index.offset; break;
        default: address = reg; break;  // ,R  ,R+  ,R++
        }
    }
    uint16_t effective = static_cast<uint16_t>(address);
    // Indirection comes last: the offset or decrement finds the pointer, and the word there is the
    // address.
    return index.indirect ? peek_word(effective) : effective;
}

uint16_t effective_address(const DecodedInstruction& instruction)
{
    switch (instruction.mode) {
    case DecodedMode::direct: return static_cast<uint16_t>(cpu.DP << 8 | instruction.value);
    case DecodedMode::indexed: return indexed_address(instruction);
    default: return static_cast<uint16_t>(instruction.value);  // extended
    }
}

// For example, mask 0x86 has bits 1, 2 and 7 set: 1 + 1 + 2 = 4 bytes.
uint16_t pushed_bytes(uint8_t mask)
{
    // CC, A, B, DP one byte each; X, Y, the other stack pointer, PC two.
    uint16_t count = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (mask & (1 << bit))
            count += bit < 4 ? 1 : 2;
    }
    return count;
}

// The stack grows downwards from the pointer: 2 bytes below 0x9F00 are 0x9EFE and 0x9EFF.
WriteRange below(uint16_t pointer, uint16_t length) { return {static_cast<uint16_t>(pointer - length), length}; }

}  // namespace

bool range_holds(const WriteRange& range, uint16_t address)
{
    // The 16-bit subtraction covers both ends and the wrap in one comparison. A range of 4 from
    // 0xFFFE holds 0x0001, as the difference is 3; an address just below the start gives a huge
    // difference and fails.
    return static_cast<uint16_t>(address - range.start) < range.length;
}

bool ranges_meet(const WriteRange& a, const WriteRange& b)
{
    // Two ranges overlap exactly when one holds the other's start. Empty ranges are ruled out
    // first, as the start of one could lie inside the other.
    return a.length != 0 && b.length != 0 && (range_holds(a, b.start) || range_holds(b, a.start));
}

WriteRange instruction_writes(const DecodedInstruction& instruction)
{
    if (instruction.entry == nullptr)
        return {};
    switch (stores_of(*instruction.entry)) {
    case Stores::byte: return {effective_address(instruction), 1};
    case Stores::word: return {effective_address(instruction), 2};
    case Stores::push_s: return below(cpu.S.w, pushed_bytes(static_cast<uint8_t>(instruction.value)));
    case Stores::push_u: return below(cpu.U.w, pushed_bytes(static_cast<uint8_t>(instruction.value)));
    case Stores::call: return below(cpu.S.w, 2);
    // The whole state is CC, A, B and DP at one byte each and X, Y, U and PC at two: 12 bytes.
    case Stores::whole_state: return below(cpu.S.w, 12);
    default: return {};
    }
}

WriteRange irq_entry_writes()
{
    if (cpu.CC & CC_I)
        return {};
    return below(cpu.S.w, 12);
}

// Four bytes above the present S: with S at 0x9F00 they are 0x9F06 to 0x9F09.
WriteRange light_pen_position_writes() { return {static_cast<uint16_t>(cpu.S.w + 6), 4}; }
