#pragma once

#include <QString>
#include <QStringConverter>

#include <string>
#include <string_view>

namespace tallywise {

// Names and paths are bytes; these are where they become text and text becomes them again.

// How name bytes are decoded: each text on its own, and a byte order mark at its start
// kept as the character it is (a decoder's default drops it, which would show
// "\uFEFFa.jpg" as "a.jpg" and lose the mark's bytes on the way back).
constexpr QStringConverter::Flags kNameDecoding =
    QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

// The text to show for name or path bytes, decoded as the file system's names are: UTF-8
// on POSIX, the ANSI code page on Windows, every character kept (kNameDecoding).
QString DecodedText(std::string_view bytes);

// Name bytes as text for an edit, such that EncodedBytes gives the same bytes back.
// Windows: as DecodedText. POSIX: UTF-8 as DecodedText decodes it, but each byte of a
// sequence that is not UTF-8, and each byte of a character in U+F780 to U+F7FF, becomes
// the private-use character U+F700 + byte.
QString EditableText(std::string_view bytes);

// Typed text as the bytes the file system takes. Windows: in the ANSI code page, a
// character it lacks as the system's stand-in. POSIX: UTF-8, a character from U+F780 to
// U+F7FF as the one byte it stands for (EditableText).
std::string EncodedBytes(const QString& text);

}  // namespace tallywise
