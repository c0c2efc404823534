#pragma once

#include "engine/report_lines.h"

#include <QString>
#include <QUrl>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace tallywise {

// Names and paths are bytes; these are the one place where they meet text.

// The text to show for name or path bytes, decoded as the file system's names are: UTF-8
// on POSIX, the ANSI code page on Windows.
QString DecodedText(std::string_view bytes);

// The text with every character that would break a line or show nothing replaced by a
// visible mark, so a name shows on one line and as what it is: a C0 control by its Control
// Pictures symbol (U+2400 + its code: a line feed shows as U+240A), DEL by U+2421, and a
// C1 control, a line or paragraph separator or a format character (FormatCharactersMarked)
// by U+FFFD.
QString OneLineText(QString text);

// The text with every format character (Unicode category Cf: the bidirectional controls
// that can make "report<U+202E>fdp.exe" show as "reportexe.pdf", zero-width spaces and
// joiners, the byte order mark, the soft hyphen, ...) replaced by U+FFFD, one mark for
// each, so a name cannot look like another; line breaks and other controls stay.
QString FormatCharactersMarked(QString text);

// The lines as one text of exactly as many lines, joined by line feeds, each decoded and
// made OneLineText.
QString OneLinePerLine(const ReportLines& lines);

// The file URL of an absolute path. POSIX: naming its bytes exactly: every byte but "/"
// and the URL's unreserved characters is percent-encoded, so a folder whose name is not
// UTF-8 reaches whoever opens the URL as it is on disk. Windows: QUrl::fromLocalFile of
// the decoded path.
QUrl LocalFileUrl(std::string_view path);

// Name bytes as text for an edit, such that EncodedBytes gives the same bytes back.
// Windows: as DecodedText. POSIX: UTF-8 as DecodedText decodes it, but each byte of a
// sequence that is not UTF-8, and each byte of a character in U+F780 to U+F7FF, becomes
// the private-use character U+F700 + byte.
QString EditableText(std::string_view bytes);

// Typed text as the bytes the file system takes. Windows: in the ANSI code page, a
// character it lacks as the system's stand-in. POSIX: UTF-8, a character from U+F780 to
// U+F7FF as the one byte it stands for (EditableText).
std::string EncodedBytes(const QString& text);

// True when every byte is below 128; such names are compared and folded byte by byte.
inline bool IsAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The byte with ASCII capitals made small; every other byte as it is.
inline char AsciiFolded(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace tallywise
