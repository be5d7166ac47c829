#include "numbers.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

std::optional<uint32_t> parse_c_number(const std::string& text, uint32_t max)
{
    // strtoul alone would accept leading blanks, a sign (wrapping "-1" to a huge value)
    // and stop quietly at the first bad character.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text.c_str(), &end, 0);
    if (errno == ERANGE || end != text.c_str() + text.size())
        return std::nullopt;
    if (value > max)
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

std::optional<uint32_t> parse_c_or_dollar_number(const std::string& text, uint32_t max)
{
    if (text.size() < 2 || text[0] != '$')
        return parse_c_number(text, max);
    if (!std::isxdigit(static_cast<unsigned char>(text[1])))
        return std::nullopt;  // not "$-1" nor "$0x10"
    for (size_t i = 1; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
    }
    return parse_c_number("0x" + text.substr(1), max);
}
