#pragma once

// Paths of MAX_PATH characters or more. Private to platform/.

#include <string>

namespace tallywise {

// Whether the system lets the program reach such paths, so that a file renamed to one can
// be renamed back: on Windows 10 and later, where the program declares itself long-path
// aware in its manifest and the system's setting allows it (RtlAreLongPathsEnabled); on a
// system without that call, its setting LongPathsEnabled alone.
bool LongPathsAllowed();

// path as the W functions reach it at any length: a path of MAX_PATH characters or more,
// made full as Windows reads it, behind the "\\?\" prefix ("\\?\UNC\" for a share), which
// lifts the limit on every Windows; a shorter path as it is.
std::wstring SystemPath(const std::wstring& path);

}  // namespace tallywise
