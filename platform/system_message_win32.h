#pragma once

#include <windows.h>

#include <string>

namespace tallywise {

// The system's description of a Windows error code (FormatMessageA, in the user's
// language), without the line break, blanks and full stop it ends with, so it reads as part
// of a longer text. "Error <code>" when the system has no text for it.
std::string SystemMessage(DWORD error);

}  // namespace tallywise
