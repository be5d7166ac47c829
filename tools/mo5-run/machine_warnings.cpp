/*
 * Checks one instruction before it runs, from its address and the range it will store into, and
 * appends a text for each new finding. Every finding passes through first_time, whose set in
 * MachineWarnings lasts for the run and suppresses repeats. Stores are examined byte by byte, and
 * store_hint picks the wording.
 */
#include "machine_warnings.h"

#include "instruction_text.h"
#include "machine/memory_map.h"

namespace {

enum class Hint : uint32_t { direction_store = 1, ignored_store, colour_execution, io_execution };

bool first_time(MachineWarnings& warnings, Hint hint, uint16_t address)
{
    // The kind sits above the 16 address bits, so one address can carry several kinds: an ignored
    // store to 0xA7E7 has the key 0x2A7E7.
    return warnings.given.insert(static_cast<uint32_t>(hint) << 16 | address).second;
}

// A data port that shares its address with a direction register, and the control
// register whose bit 2 chooses between them.
struct SharedPort {
    uint16_t address;
    uint16_t control;
    const char* name;
};
constexpr SharedPort shared_ports[] = {
    {0xA7C0, 0xA7C2, "port A of the system PIA"},
    {0xA7C1, 0xA7C3, "port B of the system PIA"},
    {0xA7CC, 0xA7CE, "port A of the game extension"},
};

// The I/O addresses whose stores do something; the rest of the page ignores them.
bool takes_stores(uint16_t address)
{
    return (address >= 0xA7C0 && address <= 0xA7C3) || address == 0xA7CB ||
           (address >= 0xA7CC && address <= 0xA7CF) || (address >= 0xA7E1 && address <= 0xA7E3);
}

std::string store_hint(const DecodedInstruction& instruction, uint16_t address, MachineWarnings& warnings)
{
    std::string what = instruction_line(instruction, nullptr);
    // Collapses the column padding of the trace layout to single spaces, so the text reads as part
    // of a sentence.
    while (what.find("  ") != std::string::npos)
        what.erase(what.find("  "), 1);
    std::string store = what + " at " + hex_text(instruction.address, 4) + " stores into " + hex_text(address, 4);
    for (const SharedPort& port : shared_ports) {
        // With bit 2 set the store reaches the port itself; the loop then finds no match and
        // takes_stores ends the matter without a hint.
        if (port.address != address || (io_stored(port.control) & 0x04) != 0)
            continue;
        if (!first_time(warnings, Hint::direction_store, address))
            return "";
        return store + ", the data-direction register, not " + port.name + ": bit 2 of " +
               hex_text(port.control, 4) + " is 0 (store $04 there first)";
    }
    if (takes_stores(address) || !first_time(warnings, Hint::ignored_store, address))
        return "";
    if (address == 0xA7E7)
        return store + ", the timing register, which is read-only: the store is ignored";
    return store + ", an I/O address without a register: the store is ignored";
}

}  // namespace

void check_instruction(MachineWarnings& warnings, const DecodedInstruction& instruction, const WriteRange& writes,
                       std::vector<std::string>& hints)
{
    uint16_t pc = instruction.address;
    // The fixed address 0 makes this hint appear once per run, not once per executed address.
    if (pc < 0x2000 && machine.video_window == VideoWindow::colour_plane &&
        first_time(warnings, Hint::colour_execution, 0))
        hints.push_back("executing the colour plane at " + hex_text(pc, 4) +
                        ": bit 0 of port A is 0, so $0000-$1FFF shows the colour plane, not RAM");
    if (pc >= io_base && pc <= 0xAFFF && first_time(warnings, Hint::io_execution, 0))
        hints.push_back("executing the I/O page at " + hex_text(pc, 4) + ": $A000-$AFFF holds registers, not code");
    for (uint16_t i = 0; i < writes.length; ++i) {
        // The cast wraps the address: a range of 2 from 0xFFFF covers 0xFFFF and 0x0000.
        uint16_t address = static_cast<uint16_t>(writes.start + i);
        if (address < io_base || address > 0xAFFF)
            continue;
        std::string hint = store_hint(instruction, address, warnings);
        if (!hint.empty())
            hints.push_back(hint);
    }
}
