/*
 * Reads values typed for debugging and stores them in the emulated machine. parse_debug_value
 * takes a number or a symbol name and checks its range, and set_register uses it for the right
 * side of REG=VALUE before it writes to the global cpu. poke_byte stores a single byte in memory
 * and chooses the way by address.
 */
#include "debug_values.h"

#include <cctype>

#include "cpu/cpu_state.h"
#include "machine/memory.h"
#include "numbers.h"

std::optional<uint32_t> parse_debug_value(const std::string& text, uint32_t max, const AddressNames* names,
                                          std::string& error)
{
    // Numbers come first, so text that reads as a number is never looked up as a symbol.
    if (std::optional<uint32_t> number = parse_c_or_dollar_number(text, max))
        return number;
    // Text that starts like a number gets an error about the number: 0x1FFFF with a max of 0xFFFF
    // is reported as bad, not as an unknown symbol.
    if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '$')) {
        error = "bad number '" + text + "' (0.." + std::to_string(max) + ")";
        return std::nullopt;
    }
    std::optional<int64_t> named = names != nullptr ? value_of_name(*names, text) : std::nullopt;
    if (!named) {
        error = names != nullptr ? "no symbol '" + text + "'" : "'" + text + "' is no number (no symbols: --symbols)";
        return std::nullopt;
    }
    // Checked in 64 bits before the cast, which would turn -1 into a large positive value.
    if (*named < 0 || *named > max) {
        error = "symbol " + text + " is " + std::to_string(*named) + ", not within 0.." + std::to_string(max);
        return std::nullopt;
    }
    return static_cast<uint32_t>(*named);
}

bool set_register(const std::string& assignment, const AddressNames* names, std::string& error)
{
    size_t equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0) {
        error = "set needs REG=VALUE";
        return false;
    }
    // Only the register name is put in upper case, so "pc=main" works while the symbol keeps its
    // case.
    std::string name = assignment.substr(0, equals);
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    bool byte = name == "A" || name == "B" || name == "DP" || name == "CC";
    // Null for the byte registers as well as for unknown names; byte tells the two apart.
    uint16_t* word = name == "D" ? &cpu.D.w : name == "X" ? &cpu.X.w : name == "Y" ? &cpu.Y.w
                   : name == "U" ? &cpu.U.w : name == "S" ? &cpu.S.w : name == "PC" ? &cpu.PC.w : nullptr;
    if (!byte && word == nullptr) {
        error = "no register '" + assignment.substr(0, equals) + "' (A B D DP CC X Y U S PC)";
        return false;
    }
    // The width sets the limit: a symbol at 0xC000 is accepted for X and refused for A. On an
    // error no register changes.
    std::optional<uint32_t> value = parse_debug_value(assignment.substr(equals + 1), byte ? 0xFF : 0xFFFF, names,
                                                      error);
    if (!value)
        return false;
    // A and B are the halves of D, so setting one leaves the other as it was.
    if (word != nullptr)
        *word = static_cast<uint16_t>(*value);
    else if (name == "A")
        cpu.D.hi = static_cast<uint8_t>(*value);
    else if (name == "B")
        cpu.D.lo = static_cast<uint8_t>(*value);
    else if (name == "DP")
        cpu.DP = static_cast<uint8_t>(*value);
    else
        cpu.CC = static_cast<uint8_t>(*value);
    return true;
}

void poke_byte(uint16_t address, uint8_t value)
{
    // The top four address bits give a 4 KB page. 0x0000-0x1FFF and 0xA000-0xAFFF go through
    // mem_write; elsewhere the byte currently mapped there is set directly, without mem_write.
    int page = address >> 12;
    if (page <= 1 || page == 10)
        mem_write(address, value);
    else
        mapped_byte(address) = value;
}
