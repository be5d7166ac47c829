// Names of addresses: the symbols of a program (read from mo5-asm's listing or symbol
// file) and the labels the disassembler makes up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct AddressNames {
    // The first name given to each address is the one shown.
    std::unordered_map<uint16_t, std::string> by_address;
    std::unordered_map<std::string, int64_t> by_name;  // every name, its value
};

// Adds a name; the first name of an address stays the one shown.
void add_name(AddressNames& names, const std::string& name, int64_t value);
const std::string* name_of(const AddressNames* names, uint16_t address);
std::optional<int64_t> value_of_name(const AddressNames& names, const std::string& name);

// Reads a listing (mo5-asm --list) or a symbol file (mo5-asm --symbols), telling them
// apart line by line. An address is shown by its first label, else by its last EQU or
// SET name. False with "FILE: problem" in error when the file cannot be read or holds
// no symbol.
bool read_symbol_file(const std::string& path, AddressNames& names, std::string& error);
// The same from text already read; name is for the messages.
bool read_symbol_text(const std::string& text, const std::string& name, AddressNames& names, std::string& error);
