#pragma once

#include <QString>

#include <string>

namespace tallywise {

// The application title: the program file's name without its folder, cut at its first
// dot, its first character as stored and every further one in lower case
// ("/opt/TallyWise.Bin.exe" gives "Tallywise").
QString ApplicationTitle(const std::string& programPath);

// The error box's text: the message, with "." added when the code of its last character
// is above that of "." (an 8-bit code: bytes from 128 on count as above).
std::string ErrorBoxText(const std::string& message);

// What the error box shows for a message: ErrorBoxText decoded, with its format
// characters marked (FormatCharactersMarked), so a name in it shows as what it is; line
// breaks stay.
QString ShownErrorBoxText(const std::string& message);

// The zero-width line-break chance that LongRunsBreakable puts in.
inline constexpr char16_t kBreakChance = u'\u200B';

// The longest run of characters without a space that the box leaves as it is.
inline constexpr int kLongestUnbrokenRun = 40;

// The text with line-break chances (kBreakChance) in each run of more than
// kLongestUnbrokenRun characters without a space: after each "/" or "\" in it, and in a
// stretch of more than kLongestUnbrokenRun characters without one, after every
// kLongestUnbrokenRun-th (never inside a character's cluster). A long path then wraps in the box
// instead of running off its edge, where Unicode's line breaking finds no chance after "\" or
// inside a name.
QString LongRunsBreakable(const QString& text);

// The text without the chances LongRunsBreakable put in: what the box gives to Ctrl+C.
QString WithoutBreakChances(QString text);

}  // namespace tallywise
