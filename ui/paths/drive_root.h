#pragma once

#include <optional>
#include <string>

namespace tallywise {

// The drive root c + ":\" when the code of c minus 65, taken modulo 256, is below 64
// (codes 65 to 128, so more than the capital letters), else nothing. c is one 8-bit
// character and stays the same byte in the root.
std::optional<std::string> RootForDrive(char c);

// The tree's root for a drive entry's full path. Where there are drive letters it is
// RootForDrive of the path's first byte (nothing for an empty path); elsewhere the entry's
// own path (nothing when empty).
std::optional<std::string> RootForDriveEntry(const std::string& fullPath);

}  // namespace tallywise
