/*
 * Pins down how the floating point numbers of the options become integers and how those become
 * padded text. A double is first truncated to 64 bits, or refused with an error; start and step
 * values are then cut to 32 bits, while a digit count has an upper limit of its own. The expected
 * values sit right at the edges of these ranges, where a rounded comparison would go wrong.
 */
#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace tallywise {
namespace {

TEST(NumberConversion, TruncatesTowardZero)
{
    const std::pair<double, std::int64_t> cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {-0.5, 0},
        {2.7, 2},
        {0.0, 0},
        {4294967296.0, 4294967296LL},
        {-9223372036854775808.0, std::numeric_limits<std::int64_t>::min()},
        {9223372036854774784.0, 9223372036854774784LL},  // largest double below 2^63
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(TruncateToInt64(value), expected) << value;
}

TEST(NumberConversion, RefusesWhatIsNoNumberOrOutOfRange)
{
    // 2^63 is itself a double but one more than the largest 64-bit integer, so it must be refused,
    // while -2^63 in the test above converts. -9223372036854777856 is the next double below -2^63.
    const double cases[] = {1e19,
                            -1e19,
                            9223372036854775808.0,
                            -9223372036854777856.0,
                            std::nan(""),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (const double value : cases) {
        try {
            TruncateToInt64(value);
            // Reached only when nothing was thrown, so a silent conversion fails the test.
            ADD_FAILURE() << value << " was converted";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Invalid floating point operation");
        }
    }
}

TEST(NumberConversion, DigitCountStopsWherePaddingCouldNeverNameAFile)
{
    EXPECT_EQ(DigitCountFrom(15), 15);
    // Truncation comes before the limit is checked: 4096.9 becomes 4096 and passes, 4097.0 does
    // not.
    EXPECT_EQ(DigitCountFrom(4096.9), kMaxDigitCount);
    EXPECT_EQ(DigitCountFrom(-1e18), -1000000000000000000LL);  // pads nothing
    for (const double value : {4097.0, 1e18, 9223372036854774784.0, 1e19, std::nan("")}) {
        try {
            DigitCountFrom(value);
            ADD_FAILURE() << value << " was converted";
        } catch (const InvalidFloatingPointOperation& error) {
            EXPECT_STREQ(error.what(), "Invalid floating point operation");
        }
    }
    // The sign and the digit take two of the 4096 characters, which leaves 4094 zeros.
    EXPECT_EQ(NumberText(-7, kMaxDigitCount), std::string(4094, '0') + "-7");
}

TEST(NumberConversion, KeepsLow32Bits)
{
    EXPECT_EQ(Low32(2147483647), 2147483647);
    // 2^31 has just the top bit of the low 32 set, which reads as the smallest negative number. It
    // is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    EXPECT_EQ(Low32(2147483648LL), -2147483647 - 1);
    EXPECT_EQ(Low32(4294967296LL), 0);
    EXPECT_EQ(Low32(4294967297LL), 1);
    EXPECT_EQ(Low32(-1), -1);
    EXPECT_EQ(WrappingAdd(2147483647, 1), -2147483647 - 1);
    EXPECT_EQ(WrappingAdd(-2147483647 - 1, -1), 2147483647);
}

TEST(NumberText, PadsWithZerosInFrontOfTheSign)
{
    struct Case {
        std::int32_t number;
        std::int64_t digits;
        const char* text;
    };
    const Case cases[] = {
        {7, 3, "007"},
        {0, 3, "000"},
        {0, 1, "0"},
        {1234, 2, "1234"},
        {-5, 4, "00-5"},
        {-3, 3, "0-3"},
        {-1, 2, "-1"},
        {42, 0, "42"},
        {42, -7, "42"},
        {-2147483647 - 1, 12, "0-2147483648"},
        {2147483647, 15, "000002147483647"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText(c.number, c.digits), c.text) << c.number << " with " << c.digits;
        // The length is worked out by a function of its own, so each case checks that it agrees
        // with the text.
        EXPECT_EQ(NumberTextLength(c.number, c.digits), std::strlen(c.text))
            << c.number << " with " << c.digits;
    }
}

}  // namespace
}  // namespace tallywise
