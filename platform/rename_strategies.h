#pragma once

#include "platform/rename_on_disk.h"

#include <string>

namespace tallywise {

// The ways RenameOnDisk can rename on POSIX, tried in this order: each one falls back to
// the next only where the file system refuses the means it uses, never where the
// target exists.
enum class RenameStrategy {
    NoReplaceFlag,  // renameat2 with RENAME_NOREPLACE
    LinkThenUnlink,  // link to the new name, then unlink the old one
    CheckedRename,  // lstat that the new name is free, then rename
};

// RenameOnDisk starting at the given strategy, so each fallback can be exercised on a
// file system that supports the ones before it.
RenameResult RenameOnDiskFrom(RenameStrategy first, const std::string& oldPath,
                              const std::string& newPath);

}  // namespace tallywise
