// The sixteen branch conditions, shared by the short and the long branches.
#pragma once

#include <array>
#include <cstdint>

#include "cpu/registers.h"

namespace branch_detail {

constexpr bool condition_holds(unsigned n, bool N, bool Z, bool V, bool C)
{
    switch (n) {
    case 0x0: return true;             // BRA
    case 0x1: return false;            // BRN
    case 0x2: return !C && !Z;         // BHI
    case 0x3: return C || Z;           // BLS
    case 0x4: return !C;               // BCC
    case 0x5: return C;                // BCS
    case 0x6: return !Z;               // BNE
    case 0x7: return Z;                // BEQ
    case 0x8: return !V;               // BVC
    case 0x9: return V;                // BVS
    case 0xA: return !N;               // BPL
    case 0xB: return N;                // BMI
    case 0xC: return N == V;           // BGE
    case 0xD: return N != V;           // BLT
    case 0xE: return !Z && N == V;     // BGT
    default: return Z || N != V;       // BLE
    }
}

// For each value of the N, Z, V, C bits, bit n is set when condition n holds.
constexpr std::array<uint16_t, 16> make_condition_table()
{
    std::array<uint16_t, 16> table{};
    for (unsigned flags = 0; flags < 16; ++flags)
        for (unsigned n = 0; n < 16; ++n)
            if (condition_holds(n, flags & CC_N, flags & CC_Z, flags & CC_V, flags & CC_C))
                table[flags] = static_cast<uint16_t>(table[flags] | (1u << n));
    return table;
}

inline constexpr std::array<uint16_t, 16> condition_table = make_condition_table();

}  // namespace branch_detail

// Condition n (the low nibble of a branch opcode) under the current CC.
HOT_INLINE bool branch_condition(const CpuState& cpu, unsigned n)
{
    return (branch_detail::condition_table[cpu.CC & 0x0F] >> (n & 0x0F)) & 1;
}

// Condition N known when compiling: those on one flag, or on C and Z together, test
// their bits directly.
template <unsigned N>
HOT_INLINE bool branch_condition(const CpuState& cpu)
{
    constexpr unsigned n = N & 0x0F;
    const uint8_t cc = cpu.CC;
    if constexpr (n == 0x0) {
        return true;
    } else if constexpr (n == 0x1) {
        return false;
    } else if constexpr (n == 0x2 || n == 0x3) {
        return ((cc & (CC_C | CC_Z)) != 0) == (n == 0x3);
    } else if constexpr (n < 0xC) {
        // 4-5: C, 6-7: Z, 8-9: V, A-B: N; the odd one of each pair branches on the flag set.
        constexpr uint8_t flag = n < 0x6 ? CC_C : n < 0x8 ? CC_Z : n < 0xA ? CC_V : CC_N;
        return ((cc & flag) != 0) == ((n & 1) != 0);
    } else {
        return branch_condition(cpu, n);
    }
}
