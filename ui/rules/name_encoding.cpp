#include "ui/rules/name_encoding.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>

namespace tallywise {

QString DecodedText(std::string_view bytes)
{
    return QFile::decodeName(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

namespace {

enum class Marks { FormatCharacters, LineBreaksToo };

// Marks in place what Marks names; returns the new end, which moves up where a format
// character outside the BMP, two UTF-16 units, becomes one mark.
QChar* MarkHidden(QChar* begin, QChar* end, Marks marks)
{
    constexpr char16_t kControlPictures = 0x2400;
    constexpr char16_t kDeletePicture = 0x2421;
    QChar* out = begin;
    for (QChar* c = begin; c != end; ++c) {
        const char16_t code = c->unicode();
        if (code >= 0x20 && code < 0x7F) {
            *out++ = *c;  // printable ASCII, nearly every character of a name
            continue;
        }
        if (marks == Marks::LineBreaksToo) {
            if (code < 0x20) {
                *out++ = QChar(char16_t(kControlPictures + code));
                continue;
            }
            if (code == 0x7F) {
                *out++ = QChar(kDeletePicture);
                continue;
            }
            if ((code >= 0x80 && code < 0xA0) || code == QChar::LineSeparator ||
                code == QChar::ParagraphSeparator) {
                *out++ = QChar(QChar::ReplacementCharacter);
                continue;
            }
        }
        const bool pair = QChar::isHighSurrogate(code) && c + 1 != end && c[1].isLowSurrogate();
        const char32_t full = pair ? QChar::surrogateToUcs4(code, c[1].unicode()) : code;
        if (QChar::category(full) == QChar::Other_Format) {
            *out++ = QChar(QChar::ReplacementCharacter);
            c += pair;
            continue;
        }
        *out++ = *c;
        if (pair)
            *out++ = *++c;
    }
    return out;
}

QString Marked(QString text, Marks marks)
{
    QChar* const end = MarkHidden(text.data(), text.data() + text.size(), marks);
    text.truncate(end - text.constData());
    return text;
}

}  // namespace

QString OneLineText(QString text)
{
    return Marked(std::move(text), Marks::LineBreaksToo);
}

QString FormatCharactersMarked(QString text)
{
    return Marked(std::move(text), Marks::FormatCharacters);
}

// Decodes straight into one buffer: a decoded string for each of 100,000 lines would cost
// five times as long.
QString OneLinePerLine(const ReportLines& lines)
{
    if (lines.empty())
        return {};
    // A byte never gives more than one UTF-16 unit.
    std::size_t bytes = lines.size() - 1;
    for (const std::string_view line : lines)
        bytes += line.size();
    QString text(static_cast<qsizetype>(bytes), Qt::Uninitialized);
    // Stateless: an incomplete sequence at the end of a line stays with that line.
    QStringDecoder decoder(QStringConverter::System, QStringConverter::Flag::Stateless);
    QChar* end = text.data();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != 0)
            *end++ = QLatin1Char('\n');
        QChar* const lineBegin = end;
        end = decoder.appendToBuffer(
            end, QByteArrayView(lines[i].data(), static_cast<qsizetype>(lines[i].size())));
        end = MarkHidden(lineBegin, end, Marks::LineBreaksToo);
    }
    text.truncate(end - text.constData());
    return text;
}

}  // namespace tallywise
