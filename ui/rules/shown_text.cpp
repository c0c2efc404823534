#include "ui/rules/shown_text.h"

namespace tallywise {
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

QChar* OneLineMarkedInPlace(QChar* begin, QChar* end)
{
    return MarkHidden(begin, end, Marks::LineBreaksToo);
}

QString OneLineText(QString text)
{
    return Marked(std::move(text), Marks::LineBreaksToo);
}

QString FormatCharactersMarked(QString text)
{
    return Marked(std::move(text), Marks::FormatCharacters);
}

}  // namespace tallywise
