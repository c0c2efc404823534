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

QUrl LocalFileUrl(std::string_view path)
{
    // QUrl::fromLocalFile takes text, which cannot hold bytes that are not UTF-8.
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
}

namespace {

constexpr char16_t kByteCharacters = 0xF700;  // + a byte from 0x80 up

bool IsByteCharacter(char32_t code)
{
    return code >= kByteCharacters + 0x80 && code <= kByteCharacters + 0xFF;
}

// The length of the UTF-8 sequence at the start of bytes, or 0 when it is none: no
// overlong forms, surrogates or code points above U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view bytes)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;  // the bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (bytes.size() < length || at(1) < low || at(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF)
            return 0;
    }
    return length;
}

}  // namespace

QString EditableText(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    std::size_t run = 0;  // where the bytes not yet added begin
    std::size_t i = 0;
    const auto addRun = [&] { text += DecodedText(bytes.substr(run, i - run)); };
    while (i < bytes.size()) {
        const std::size_t length = Utf8SequenceLength(bytes.substr(i));
        // U+F780 to U+F7FF are EF 9E 80 to EF 9F BF.
        const bool byteCharacter = length == 3 && static_cast<unsigned char>(bytes[i]) == 0xEF &&
            (static_cast<unsigned char>(bytes[i + 1]) & 0xFE) == 0x9E;
        if (length > 0 && !byteCharacter) {
            i += length;
            continue;
        }
        addRun();
        const std::size_t end = i + std::max<std::size_t>(length, 1);
        for (; i < end; ++i)
            text += QChar(char16_t(kByteCharacters + static_cast<unsigned char>(bytes[i])));
        run = i;
    }
    addRun();
    return text;
}

std::string EncodedBytes(const QString& text)
{
    std::string bytes;
    qsizetype run = 0;
    const auto addRun = [&](qsizetype end) {
        bytes += QFile::encodeName(text.mid(run, end - run)).toStdString();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        if (!IsByteCharacter(code))
            continue;
        addRun(i);
        bytes.push_back(static_cast<char>(code - kByteCharacters));
        run = i + 1;
    }
    addRun(text.size());
    return bytes;
}

}  // namespace tallywise
