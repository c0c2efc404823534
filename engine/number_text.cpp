#include "engine/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tallywise {

InvalidFloatingPointOperation::InvalidFloatingPointOperation()
    : std::runtime_error("Invalid floating point operation")
{
}

std::int64_t TruncateToInt64(double value)
{
    // 2^63 is exact in a double; every truncated value below it and at or above -2^63 fits.
    constexpr double kLimit = 9223372036854775808.0;
    const double truncated = std::trunc(value);
    if (!(truncated >= -kLimit && truncated < kLimit))
        throw InvalidFloatingPointOperation();
    return static_cast<std::int64_t>(truncated);
}

std::int64_t DigitCountFrom(double value)
{
    const std::int64_t digitCount = TruncateToInt64(value);
    if (digitCount > kMaxDigitCount)
        throw InvalidFloatingPointOperation();
    return digitCount;
}

std::int32_t Low32(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::int32_t WrappingAdd(std::int32_t a, std::int32_t b)
{
    return Low32(static_cast<std::int64_t>(a) + b);
}

void AppendNumberText(std::string& out, std::int32_t number, std::int64_t digitCount)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const auto length = static_cast<std::int64_t>(end - digits);
    if (digitCount > length)
        out.append(static_cast<std::size_t>(digitCount - length), '0');
    out.append(digits, end);
}

std::string NumberText(std::int32_t number, std::int64_t digitCount)
{
    std::string text;
    AppendNumberText(text, number, digitCount);
    return text;
}

std::size_t NumberTextLength(std::int32_t number, std::int64_t digitCount)
{
    char digits[16];
    const std::int64_t length = std::to_chars(digits, digits + sizeof digits, number).ptr - digits;
    return static_cast<std::size_t>(std::max(length, digitCount));
}

}  // namespace tallywise
