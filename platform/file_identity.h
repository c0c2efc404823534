#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tallywise {

// Which file a name stands for: POSIX the device and the inode, with the inode's birth
// time and generation number; Windows the volume serial number and the file index, whose
// high bits count the reuses of the index on NTFS. A rename keeps it; another file under
// the same name has another one, also where it took over the inode number of a file
// deleted since, which Linux file systems hand out again at once: its generation number
// (ext4, tmpfs, XFS, btrfs draw a new one) or its birth time tells it apart, where the file
// system keeps them (0 where it does not).
struct FileIdentity {
    std::uint64_t Volume = 0;
    std::uint64_t Index = 0;
    std::uint64_t Birth = 0;  // nanoseconds
    std::uint64_t Generation = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of what path names, its last link not followed, as RenameOnDisk renames a
// link itself; nothing when nothing is there or it cannot be read.
std::optional<FileIdentity> IdentityAt(const std::string& path);

}  // namespace tallywise
