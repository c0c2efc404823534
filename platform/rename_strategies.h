#pragma once

#include "platform/rename_calls.h"
#include "platform/rename_on_disk.h"

#include <sys/stat.h>

#include <string>

namespace tallywise {

// The ways RenameOnDisk can rename on POSIX, tried in this order: each one falls back to
// the next only where the file system refuses the means it uses, never where the
// target exists.
enum class RenameStrategy {
    NoReplaceFlag,  // renameat2 with RENAME_NOREPLACE
    LinkThenUnlink,  // link to the new name, then unlink the old one
    ReserveThenRename,  // create the new name exclusively, then rename over that reservation
};

// RenameOnDisk starting at the given strategy and making its system calls through calls,
// so each fallback can be exercised on a file system that supports the ones before it and
// any call can be made to answer a chosen error.
RenameResult RenameOnDiskFrom(RenameStrategy first, const std::string& oldPath,
                              const std::string& newPath, const RenameCalls& calls);

// Whether newPath, which a rename found taken, is the very entry at oldPath under another
// spelling, as a case-insensitive volume answers a case-only change: the final names
// differ and both paths lead to one file (same device and inode) that has a single name.
// Such a rename may go ahead; the same final name (byte for byte), whatever path leads to
// it, is no rename, and a second hard link is another name.
bool IsSameEntryRespelled(const std::string& oldPath, const std::string& newPath,
                          const struct stat& oldInfo, const struct stat& newInfo);

}  // namespace tallywise
