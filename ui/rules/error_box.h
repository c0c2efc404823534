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

}  // namespace tallywise
