#pragma once

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

// The numbering of a rename worked out another way than the engine does, for the tests
// and the fuzz target that check the engine against it: bounds compared in long double,
// wrapping by modulo arithmetic, digits by printf.
namespace tallywise::oracle {

// The most characters a number text is padded to; a longer digit count fails to convert.
constexpr long long kLongestNumberText = 4096;

// value truncated toward zero, when it is a number whose truncation fits 64 bits. A long
// double holds every 64-bit integer exactly, so the bounds are compared as they are.
inline std::optional<long long> Whole(double value)
{
    if (std::isnan(value) || std::isinf(value))
        return std::nullopt;
    const long double whole = std::trunc(static_cast<long double>(value));
    if (whole < -9223372036854775808.0L || whole > 9223372036854775807.0L)
        return std::nullopt;
    return static_cast<long long>(whole);
}

// The digit count that value asks for, when it converts.
inline std::optional<long long> DigitCount(double value)
{
    const std::optional<long long> digits = Whole(value);
    return digits && *digits <= kLongestNumberText ? digits : std::nullopt;
}

// value modulo 2^32, read as a signed 32-bit number.
inline long long Wrap32(long long value)
{
    long long rest = value % 4294967296LL;
    if (rest < 0)
        rest += 4294967296LL;
    return rest >= 2147483648LL ? rest - 4294967296LL : rest;
}

inline std::string Decimal(long long number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld", number);
    return text;
}

// number in decimal, with zeros in front up to digits characters.
inline std::string Padded(long long number, long long digits)
{
    const std::string text = Decimal(number);
    const long long missing = digits - static_cast<long long>(text.size());
    return missing > 0 ? std::string(static_cast<std::size_t>(missing), '0') + text : text;
}

}  // namespace tallywise::oracle
