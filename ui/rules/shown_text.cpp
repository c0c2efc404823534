#include "ui/rules/shown_text.h"

namespace tallywise {
namespace {

enum class Marks { FormatCharacters, LineBreaksToo };

// Unicode's Default_Ignorable_Code_Point ranges (Unicode 15): characters that a font
// draws as nothing, whatever their category.
constexpr char32_t kDefaultIgnorable[][2] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

// Whether code shows nothing where it stands: a format character (category Cf: the
// bidirectional controls that can make "report<U+202E>fdp.exe" show as "reportexe.pdf",
// zero-width spaces and joiners, the byte order mark, ...), a default-ignorable code point
// (variation selectors, fillers, ...) or the object replacement character, which a text
// without objects draws with no width.
bool ShowsNothing(char32_t code)
{
    if (code == 0xFFFC || QChar::category(code) == QChar::Other_Format)
        return true;
    for (const auto& range : kDefaultIgnorable) {
        if (code < range[0])
            return false;
        if (code <= range[1])
            return true;
    }
    return false;
}

// Whether Qt's text document takes code for the end of a block, as it does a line feed: the
// two noncharacters it uses for the beginning and end of a frame.
bool BreaksABlock(char16_t code)
{
    return code == 0xFDD0 || code == 0xFDD1;
}

// Marks in place what Marks names; returns the new end, which moves up where a character
// outside the BMP that shows nothing, two UTF-16 units, becomes one mark.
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
                code == QChar::ParagraphSeparator || BreaksABlock(code)) {
                *out++ = QChar(QChar::ReplacementCharacter);
                continue;
            }
        }
        const bool pair = QChar::isHighSurrogate(code) && c + 1 != end && c[1].isLowSurrogate();
        const char32_t full = pair ? QChar::surrogateToUcs4(code, c[1].unicode()) : code;
        if (ShowsNothing(full)) {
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
