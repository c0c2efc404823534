#pragma once

#include <string>

namespace tallywise {

// Renames (moves) the file at oldPath so that it bears newPath. Never replaces: when
// anything already bears newPath it answers false and changes nothing. True only when
// the file now bears newPath and no longer oldPath.
bool RenameOnDisk(const std::string& oldPath, const std::string& newPath);

}  // namespace tallywise
