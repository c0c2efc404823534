/*
 * Turns a name's bytes into editable text and that text back into bytes. EditableText decodes
 * valid UTF-8 in runs and gives each byte it cannot decode a private-use character from U+F780 to
 * U+F7FF, which EncodedBytes turns back into that byte.
 */
#include "ui/rules/name_encoding.h"

#include "ui/rules/utf8_sequence.h"

#include <QByteArray>
#include <QFile>

namespace tallywise {

namespace {

constexpr char16_t kByteCharacters = 0xF700;  // + a byte from 0x80 up

bool IsByteCharacter(char32_t code)
{
    return code >= kByteCharacters + 0x80 && code <= kByteCharacters + 0xFF;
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
        char32_t code = 0;
        const std::size_t length = Utf8Sequence(bytes, i, code);
        // Valid characters from U+F780 to U+F7FF are spelled byte by byte too, or EncodedBytes
        // would take them for lone bytes: U+F780 is EF 9E 80 and becomes U+F7EF U+F79E U+F780.
        if (length > 0 && !IsByteCharacter(code)) {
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
        // The text before the byte goes first, to keep the order.
        addRun(i);
        bytes.push_back(static_cast<char>(code - kByteCharacters));
        run = i + 1;
    }
    addRun(text.size());
    return bytes;
}

}  // namespace tallywise
