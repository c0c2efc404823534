#pragma once

#include <optional>
#include <string>

namespace tallywise {

// The tree's root for a drive entry's full path. Where there are drive letters it is
// RootForDrive of the path's first character; elsewhere the entry's own path.
std::optional<std::string> RootForDriveEntry(const std::string& fullPath);

}  // namespace tallywise
