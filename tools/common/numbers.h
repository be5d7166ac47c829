// Numbers as the command line and input scripts write them: C notation (0x1F hex,
// 017 octal, 15 decimal), the whole text, no sign, no blanks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The value, or nothing when the text is not such a number or is above max.
std::optional<uint32_t> parse_c_number(const std::string& text, uint32_t max);

// C notation as above, or $hex as the disassembly and the assembler write it ($C000).
std::optional<uint32_t> parse_c_or_dollar_number(const std::string& text, uint32_t max);
