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
