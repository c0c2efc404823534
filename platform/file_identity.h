#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tallywise {

class HeldFolder;

// Which file a name stands for. A rename keeps it; another file under the same name has
// another one, also where it took over the number of a file deleted since, which Linux
// file systems hand out again at once.
// - Linux: the mount and the file system's own handle for the file (which holds the inode
//   and its generation, drawn anew for each file), Index a 64-bit digest of the handle;
//   where the file system gives no handle, the device, the inode and the inode's birth time.
//   On FUSE the handle is the daemon's node for a path, which stays with the path when the
//   file behind it is replaced on the server (sshfs, smbnetfs, bindfs): there the device,
//   the inode number the daemon gives (the file's own where the daemon passes it on, as
//   bindfs does; else the node), the birth time where given, and a digest of the file's
//   size, mode, owner, link count and modification and change times, read afresh from the
//   daemon. A file whose attributes change after the identity was taken (written,
//   touched, chmod) then counts as another file.
// - Windows: the volume serial number and the file index, whose high bits count the
//   reuses of the index on NTFS.
struct FileIdentity {
    std::uint64_t Volume = 0;
    std::uint64_t Index = 0;
    std::uint64_t Birth = 0;  // nanoseconds; only without a handle, where the file system keeps it
    std::uint64_t Attributes = 0;  // the digest of what FUSE shows of the file; only there

    bool operator==(const FileIdentity&) const = default;
};

// The identity of what path names, its last link not followed, as RenameOnDisk renames a
// link itself; nothing when nothing is there or it cannot be read. It reads nothing of the
// file; on FUSE it opens it (read-only, without blocking), since sshfs answers from its own
// cache of attributes, for 20 s by default, until the file is opened: a file it cannot open
// (no read permission, a link) is read as the daemon answers, from that cache on sshfs.
std::optional<FileIdentity> IdentityAt(const std::string& path);

// The same for path within the held folder (path begins with its Prefix): read in the
// folder held, wherever its path leads now, and a folder below it reached from it; nothing
// for a path outside it.
std::optional<FileIdentity> IdentityInHeldFolder(const HeldFolder& folder, const std::string& path);

}  // namespace tallywise
