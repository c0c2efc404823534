#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tallywise {

// One entry of the drive selector.
struct DriveEntry {
    QString ShownName;
    std::string FullPath;
};

// The drive selector's entries: "/" as "File System", the home folder as "Home" (when it
// is known), then the mounted data and removable volumes under their labels.
std::vector<DriveEntry> ReadDriveEntries();

// The index of the entry whose FullPath is the longest leading run of whole path
// components of workingFolder (the first such entry on a tie); nothing when none is.
std::optional<std::size_t> StartDriveIndex(const std::vector<DriveEntry>& entries,
                                           const std::string& workingFolder);

}  // namespace tallywise
