#pragma once

#include <QString>

namespace tallywise {

// How a name is shown: as what it is, on one line, whatever characters it holds.

// The text with every character that would break a line or show nothing replaced by a
// visible mark, so a name shows on one line and as what it is: a C0 control by its Control
// Pictures symbol (U+2400 + its code: a line feed shows as U+240A), DEL by U+2421, and a
// C1 control, a line or paragraph separator, the noncharacters U+FDD0 and U+FDD1 (which a
// text document takes for block breaks) or a character that shows nothing
// (FormatCharactersMarked) by U+FFFD.
QString OneLineText(QString text);

// The text with every character that shows nothing replaced by U+FFFD, one mark for each,
// so a name cannot look like another: every format character (Unicode category Cf: the
// bidirectional controls that can make "report<U+202E>fdp.exe" show as "reportexe.pdf",
// zero-width spaces and joiners, the byte order mark, the soft hyphen, ...), every
// Default_Ignorable_Code_Point (variation selectors, fillers, ...) and U+FFFC. Line breaks
// and other controls stay.
QString FormatCharactersMarked(QString text);

// OneLineText in place over [begin, end): returns the new end, which moves up where a mark
// stands for two UTF-16 units. For texts built in one buffer.
QChar* OneLineMarkedInPlace(QChar* begin, QChar* end);

}  // namespace tallywise
