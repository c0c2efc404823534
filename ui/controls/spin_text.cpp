#include "ui/controls/spin_text.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <string>

namespace tallywise {

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

QString SpinText(double value)
{
    // Halves away from zero, exact for values just below a half. Not std::round: MinGW-w64's
    // takes 0.49999999999999994 to 1, as floor(x + 0.5) does. The fraction
    // value - trunc(value) is exact in binary floating point.
    const double truncated = std::trunc(value);
    const double fraction = value - truncated;
    const double whole = truncated + (fraction >= 0.5 ? 1 : fraction <= -0.5 ? -1 : 0);
    if (whole == 0)
        return QStringLiteral("0");
    return QString::number(whole, 'f', 0);
}

std::optional<double> ReadSpinText(const QString& text, QChar decimalSeparator)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;

    // The number is copied into the C form that std::from_chars reads, which knows
    // neither a leading "+" nor any separator but ".".
    std::string number;
    const qsizetype size = trimmed.size();
    qsizetype i = 0;
    if (trimmed[i] == QLatin1Char('+') || trimmed[i] == QLatin1Char('-')) {
        if (trimmed[i] == QLatin1Char('-'))
            number += '-';
        ++i;
    }

    // The decimal order of the first significant digit tells an underflow from an
    // overflow when from_chars finds the value out of range.
    int digits = 0;
    int integerDigits = 0;
    int firstSignificant = -1;
    bool separatorSeen = false;
    for (; i < size; ++i) {
        const QChar c = trimmed[i];
        if (IsAsciiDigit(c)) {
            if (firstSignificant < 0 && c != QLatin1Char('0'))
                firstSignificant = digits;
            ++digits;
            if (!separatorSeen)
                ++integerDigits;
            number += char(c.unicode());
        } else if (c == decimalSeparator && !separatorSeen) {
            separatorSeen = true;
            number += '.';
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;

    long exponent = 0;
    if (i < size && (trimmed[i] == QLatin1Char('E') || trimmed[i] == QLatin1Char('e'))) {
        number += 'e';
        ++i;
        bool negativeExponent = false;
        if (i < size && (trimmed[i] == QLatin1Char('+') || trimmed[i] == QLatin1Char('-'))) {
            negativeExponent = trimmed[i] == QLatin1Char('-');
            number += negativeExponent ? '-' : '+';
            ++i;
        }
        const qsizetype exponentStart = i;
        for (; i < size && IsAsciiDigit(trimmed[i]); ++i) {
            number += char(trimmed[i].unicode());
            if (exponent < 1000000)
                exponent = exponent * 10 + (trimmed[i].unicode() - '0');
        }
        if (i == exponentStart)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != size)
        return std::nullopt;

    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        const long order = exponent + integerDigits - 1 - firstSignificant;
        if (order < 0)
            return 0.0;
        return std::nullopt;
    }
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

QChar RegionalDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

}  // namespace tallywise
