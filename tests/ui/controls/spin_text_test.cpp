/*
 * Checks the two conversions between a spin field's value and its text, without any widget.
 * SpinText turns a number into whole-number text, and ReadSpinText turns text into a number, or
 * into an empty optional when the text is no number. Each test walks a table of cases and prints
 * the row's label on failure. The two are not exact inverses, since writing rounds and reading
 * keeps fractions.
 */
#include "ui/controls/spin_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace tallywise {
namespace {

TEST(SpinText, RoundsHalvesAwayFromZeroWithoutGrouping)
{
    struct Case {
        const char* what;
        double value;
        const char* text;
    };
    // 0.49999999999999994 is the largest double below one half. Adding 0.5 to it gives exactly 1
    // in floating point, so rounding by adding and cutting off would wrongly show "1". Small
    // negatives must give "0" and not "-0".
    const Case cases[] = {
        {"zero", 0.0, "0"},
        {"half rounds up", 2.5, "3"},
        {"negative half rounds down", -2.5, "-3"},
        {"below half", 0.4, "0"},
        {"just below half", 0.49999999999999994, "0"},
        {"just above minus half", -0.49999999999999994, "0"},
        {"small negative shows no sign", -0.4, "0"},
        {"fraction", 2.7, "3"},
        {"no grouping", 1234567.0, "1234567"},
        {"negative", -4.0, "-4"},
        {"1e15 in plain digits", 1e15, "1000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpinText(c.value), QString::fromLatin1(c.text)) << c.what;
}

TEST(ReadSpinText, ReadsSignDigitsOneSeparatorAndExponent)
{
    struct Case {
        const char* what;
        const char* text;
        char separator;
        // When this is false the text must be refused, and the value in the row is not looked at.
        bool reads;
        double value;
    };
    // Empty or blank text counts as 0, while a started but unfinished number such as "1e" or "-"
    // is refused. Size matters in one direction only: "1e999" is too large and refused, but
    // "1e-999" is too small to hold and reads as 0.
    const Case cases[] = {
        {"empty is 0", "", '.', true, 0.0},
        {"blank is 0", "   ", '.', true, 0.0},
        {"whole", "12", '.', true, 12.0},
        {"blanks around", " 12 ", '.', true, 12.0},
        {"plus sign", "+5", '.', true, 5.0},
        {"minus sign", "-3", '.', true, -3.0},
        {"fraction", "2.7", '.', true, 2.7},
        {"comma separator", "2,7", ',', true, 2.7},
        {"dot when comma is the separator", "2.7", ',', false, 0.0},
        {"comma when dot is the separator", "2,7", '.', false, 0.0},
        {"leading separator", ".5", '.', true, 0.5},
        {"trailing separator", "5.", '.', true, 5.0},
        {"exponent", "1e2", '.', true, 100.0},
        {"capital exponent with sign", "1E-2", '.', true, 0.01},
        {"dangling exponent", "1e", '.', false, 0.0},
        {"exponent without mantissa", "e2", '.', false, 0.0},
        {"sign alone", "-", '.', false, 0.0},
        {"separator alone", ".", '.', false, 0.0},
        {"letters", "abc", '.', false, 0.0},
        {"two separators", "1.2.3", '.', false, 0.0},
        {"two exponents", "1e2e3", '.', false, 0.0},
        {"inner blank", "1 2", '.', false, 0.0},
        {"two signs", "+-1", '.', false, 0.0},
        {"overflow", "1e999", '.', false, 0.0},
        {"underflow is 0", "1e-999", '.', true, 0.0},
        {"long fraction underflows", "0.000001e-320", '.', true, 0.0},
    };
    for (const Case& c : cases) {
        const std::optional<double> result =
            ReadSpinText(QString::fromLatin1(c.text), QLatin1Char(c.separator));
        EXPECT_EQ(result.has_value(), c.reads) << c.what;
        // The result is read only when there is one. If a number was expected and is missing, the
        // check above has already reported it, and the remaining rows still run.
        if (c.reads && result) {
            EXPECT_DOUBLE_EQ(*result, c.value) << c.what;
        }
    }
}

}  // namespace
}  // namespace tallywise
