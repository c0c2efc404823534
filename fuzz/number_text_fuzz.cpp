// The number conversion and the number text on any three doubles (start, step, digit
// count), checked against a conversion and a formatting done here another way: bounds
// compared in long double, wrapping by modulo arithmetic, digits by printf.

#include "engine/number_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

using namespace tallywise;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

std::optional<long long> Whole(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const long double whole = std::trunc(static_cast<long double>(value));
    if (whole < -9223372036854775808.0L || whole > 9223372036854775807.0L)
        return std::nullopt;
    return static_cast<long long>(whole);
}

long long Wrap32(long long value)
{
    long long rest = value % 4294967296LL;
    if (rest < 0)
        rest += 4294967296LL;
    return rest >= 2147483648LL ? rest - 4294967296LL : rest;
}

// Runs convert and answers its value, or nothing when it threw the conversion error.
template <typename Convert> std::optional<std::int64_t> Converted(Convert convert)
{
    try {
        return convert();
    } catch (const InvalidFloatingPointOperation& error) {
        Require(std::strcmp(error.what(), "Invalid floating point operation") == 0);
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    double values[3] = {};
    if (size < sizeof values)
        return 0;
    std::memcpy(values, data, sizeof values);
    const double start = values[0];
    const double step = values[1];
    const double digitOption = values[2];

    const std::optional<std::int64_t> number = Converted([&] { return TruncateToInt64(start); });
    Require(number == Whole(start));
    const std::optional<std::int64_t> increment = Converted([&] { return TruncateToInt64(step); });
    Require(increment == Whole(step));
    const std::optional<std::int64_t> digits =
        Converted([&] { return DigitCountFrom(digitOption); });
    const std::optional<long long> expectedDigits = Whole(digitOption);
    Require(digits == (expectedDigits && *expectedDigits <= 4096 ? expectedDigits : std::nullopt));
    if (!number || !increment || !digits)
        return 0;

    const std::int32_t first = Low32(*number);
    Require(first == Wrap32(*number));
    const std::int32_t second = WrappingAdd(first, Low32(*increment));
    Require(second == Wrap32(static_cast<long long>(first) + Wrap32(*increment)));

    char decimal[16];
    std::snprintf(decimal, sizeof decimal, "%d", static_cast<int>(second));
    const long long missing = *digits - static_cast<long long>(std::strlen(decimal));
    const std::string expected =
        std::string(missing > 0 ? static_cast<std::size_t>(missing) : 0, '0') + decimal;
    Require(NumberText(second, *digits) == expected);

    std::string appended = "prefix";
    AppendNumberText(appended, second, *digits);
    Require(appended == "prefix" + expected);
    return 0;
}
