#include "ui/rules/report_text.h"

#include "ui/rules/name_encoding.h"
#include "ui/rules/shown_text.h"

#include <QStringDecoder>

namespace tallywise {

// Decodes straight into one buffer: a decoded string for each of 100,000 lines would cost
// five times as long.
QString OneLinePerLine(const ReportLines& lines)
{
    if (lines.empty())
        return {};
    // A byte never gives more than one UTF-16 unit.
    std::size_t bytes = lines.size() - 1;
    lines.ForEach(0, [&bytes](std::string_view line) { bytes += line.size(); });
    QString text(static_cast<qsizetype>(bytes), Qt::Uninitialized);
    // Stateless: an incomplete sequence at the end of a line stays with that line.
    QStringDecoder decoder(QStringConverter::System, kNameDecoding);
    QChar* end = text.data();
    bool first = true;
    lines.ForEach(0, [&](std::string_view line) {
        if (!first)
            *end++ = QLatin1Char('\n');
        first = false;
        QChar* const lineBegin = end;
        end = decoder.appendToBuffer(
            end, QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
        end = OneLineMarkedInPlace(lineBegin, end);
    });
    text.truncate(end - text.constData());
    return text;
}

}  // namespace tallywise
