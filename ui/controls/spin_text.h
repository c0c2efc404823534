#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace tallywise {

// The text a numeric field shows for value: the value rounded to a whole number, halves
// away from zero (2.5 gives "3", -2.5 gives "-3"), in plain decimal digits without
// grouping, with "-" before a negative result. A result of zero never carries a sign.
QString SpinText(double value);

// Reads text as a numeric field reads what was typed into it. Text that is empty after
// trimming blanks reads as 0. Otherwise, after trimming, the text must be an optional
// sign, digits with at most one decimalSeparator among them (at least one digit in all),
// and an optional exponent: "E" or "e", an optional sign and at least one digit. Returns
// nothing when the text does not read or its value exceeds the range of a double; a
// value too small for a double reads as 0.
std::optional<double> ReadSpinText(const QString& text, QChar decimalSeparator);

// The decimal separator of the user's regional settings, "." when none is set.
QChar RegionalDecimalSeparator();

}  // namespace tallywise
