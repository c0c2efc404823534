#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tallywise {

// One entry of the drive selector. ShownName holds the name's bytes, as FileEntry's does;
// the selector decodes it for display.
struct DriveEntry {
    std::string ShownName;
    std::string FullPath;
};

// The drive selector's entries. Windows: the shell's computer folder's file-system items
// (ShellDriveItems), in its order. POSIX: "/" as "File System", the home folder as "Home"
// (when it is known), then the mounted data and removable volumes under their labels.
std::vector<DriveEntry> ReadDriveEntries();

// Whether the selector reads its entries again each time its list opens: where volumes
// come and go under their own paths (POSIX). On Windows the entries are read once, when
// the selector is made, as the shell's computer folder gives them.
bool DriveEntriesReadOnOpen();

// The entry the selector starts on for the working folder; nothing when none fits.
// Windows: the first entry whose FullPath begins with the working folder's first
// character in upper case. POSIX: the entry whose FullPath is the longest leading run of
// whole path components of workingFolder (the first such entry on a tie).
std::optional<std::size_t> StartDriveIndex(const std::vector<DriveEntry>& entries,
                                           const std::string& workingFolder);

}  // namespace tallywise
