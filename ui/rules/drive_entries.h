#pragma once

#include <QChar>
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

// The drive root c + ":\" when the code of c minus 65, taken modulo 256, is below 64
// (codes 65 to 128), else nothing. The rule is one on 8-bit characters: a character whose
// code is above 255 has no root.
std::optional<QString> RootForDrive(QChar c);

// The tree's root for a drive entry's full path. Where there are drive letters it is
// RootForDrive of the path's first character; elsewhere the entry's own path.
std::optional<std::string> RootForDriveEntry(const std::string& fullPath);

}  // namespace tallywise
