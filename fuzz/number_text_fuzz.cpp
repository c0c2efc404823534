// The number conversion and the number text on any three doubles (start, step, digit
// count), checked against the tests' own account of the numbering.

#include "engine/number_text.h"
#include "tests/engine/number_oracle.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

using namespace tallywise;
using oracle::DigitCount;
using oracle::Padded;
using oracle::Whole;
using oracle::Wrap32;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Runs convert and answers its value, or nothing when it threw the conversion error.
template <typename Convert> std::optional<std::int64_t> Converted(Convert convert)
{
    try {
        return convert();
    } catch (const InvalidFloatingPointOperation& error) {
        // An exception of another type is not caught here and ends the run as a crash.
        Require(std::strcmp(error.what(), "Invalid floating point operation") == 0);
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    double values[3] = {};
    // Three doubles take 24 bytes; shorter input is skipped and bytes beyond them are ignored.
    if (size < sizeof values)
        return 0;
    // Copied rather than cast, since data need not be aligned for a double; NaN and infinities can
    // arise too.
    std::memcpy(values, data, sizeof values);
    const double start = values[0];
    const double step = values[1];
    const double digitOption = values[2];

    const std::optional<std::int64_t> number = Converted([&] { return TruncateToInt64(start); });
    // Equal optionals mean that both sides refused the value or both gave the same integer.
    Require(number == Whole(start));
    const std::optional<std::int64_t> increment = Converted([&] { return TruncateToInt64(step); });
    Require(increment == Whole(step));
    const std::optional<std::int64_t> digits =
        Converted([&] { return DigitCountFrom(digitOption); });
    Require(digits == DigitCount(digitOption));
    // A refusal has been compared by now, and the steps below dereference all three.
    if (!number || !increment || !digits)
        return 0;

    const std::int32_t first = Low32(*number);
    Require(first == Wrap32(*number));
    const std::int32_t second = WrappingAdd(first, Low32(*increment));
    // The expected sum is taken in 64 bits, where two 32-bit values cannot overflow, and wrapped
    // afterwards: 2147483647 plus 1 becomes -2147483648.
    Require(second == Wrap32(static_cast<long long>(first) + Wrap32(*increment)));

    const std::string expected = Padded(second, *digits);
    Require(NumberText(second, *digits) == expected);

    // Starting from text that is not empty shows that appending keeps what is there.
    std::string appended = "prefix";
    AppendNumberText(appended, second, *digits);
    Require(appended == "prefix" + expected);
    return 0;
}
