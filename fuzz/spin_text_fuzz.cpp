// The spin edit's text rules on any input. The first byte picks the decimal separator;
// the rest, read as UTF-8, is typed text for ReadSpinText, and its first eight bytes are
// also a value for SpinText. Reading is checked against a regular expression of the
// stated form and the C library's strtod; the shown text against its stated form and a
// read back.

#include "ui/controls/spin_text.h"

#include <QRegularExpression>
#include <QString>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

void CheckReading(const QString& text, QChar separator)
{
    const std::optional<double> value = ReadSpinText(text, separator);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        Require(value == 0.0);
        return;
    }
    const QString sep = QRegularExpression::escape(QString(separator));
    const QRegularExpression form(
        QStringLiteral("^[+-]?(?=%1?[0-9])[0-9]*%1?[0-9]*([eE][+-]?[0-9]+)?$").arg(sep));
    if (!form.match(trimmed).hasMatch()) {
        Require(!value);
        return;
    }

    std::string number = trimmed.toStdString();
    const std::string separatorBytes = QString(separator).toStdString();
    if (const std::size_t at = number.find(separatorBytes); at != std::string::npos)
        number.replace(at, separatorBytes.size(), ".");
    errno = 0;
    const double expected = std::strtod(number.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(expected)) {
        Require(!value);
        return;
    }
    Require(value.has_value());
    // Too small for a double reads as 0; strtod may give the nearest tiny value instead.
    Require(*value == expected || (errno == ERANGE && *value == 0));
}

void CheckShowing(double value)
{
    const QString shown = SpinText(value);
    if (!std::isfinite(value))
        return;
    static const QRegularExpression form(QStringLiteral("^-?[0-9]+$"));
    Require(form.match(shown).hasMatch() && shown != QStringLiteral("-0"));
    Require(std::strtod(shown.toStdString().c_str(), nullptr) == std::round(value));
    Require(ReadSpinText(shown, QLatin1Char('.')) == std::round(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const QChar separators[] = {QLatin1Char('.'), QLatin1Char(','), QChar(0x066B),
                                       QChar(0x00B7)};
    const QChar separator = separators[data[0] % 4];
    const auto* text = reinterpret_cast<const char*>(data) + 1;
    CheckReading(QString::fromUtf8(text, static_cast<qsizetype>(size - 1)), separator);

    double value = 0;
    if (size - 1 >= sizeof value) {
        std::memcpy(&value, text, sizeof value);
        CheckShowing(value);
    }
    return 0;
}
