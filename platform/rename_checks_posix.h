#pragma once

// The rules of one rename on POSIX, kept once for the two that follow them: RenameOnDisk,
// which renames on disk, and RenameForecast, which answers what RenameOnDisk would from the
// names it remembers. Private to platform/.

#include "platform/path_style.h"
#include "platform/rename_on_disk.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace tallywise {

// A refusal in the system's words.
inline RenameResult Refused(int error)
{
    return {false, std::strerror(error)};
}

// What opening the way to a folder gave: the folder, or the error met instead (Error 0
// when it opened).
template <typename Handle> struct Opened {
    Handle Folder{};
    int Error = 0;
};

// A forecast's answer where only the rename can tell, and why.
inline RenameResult Uncertain(const char* why)
{
    return {false, why, true};
}

// Whether a folder's sticky bit limits user: in such a folder only the file's owner, the
// folder's owner or root may take a name away.
inline bool StickyLimits(mode_t folderMode, uid_t folderOwner, uid_t user)
{
    return (folderMode & S_ISVTX) && user != 0 && user != folderOwner;
}

// EPERM where a folder's sticky bit keeps user from taking a name away, else 0. ownerOf()
// gives the file's owner, or nothing where it cannot be told; it is asked only where the
// bit applies.
template <typename OwnerOf>
int StickyRefusal(mode_t folderMode, uid_t folderOwner, uid_t user, const OwnerOf& ownerOf)
{
    if (!StickyLimits(folderMode, folderOwner, user))
        return 0;
    const std::optional<uid_t> owner = ownerOf();
    return owner && *owner != user ? EPERM : 0;
}

// EPERM where flags keep a name from being taken away, else 0: its folder only grows
// (append-only) or never changes (immutable), or so does its file. folder and file are statx
// attributes; no one may, root neither.
inline int FlagRefusal(std::uint64_t folder, std::uint64_t file)
{
    constexpr std::uint64_t kFixed = STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE;
    return (folder & kFixed) || (file & kFixed) ? EPERM : 0;
}

// The rename of oldPath to newPath within the folder whose path is folderPrefix (up to and
// including its last "/"), with RenameOnDisk's own checks in the order it makes them: the
// paths' form, both paths within the folder, the folder opened and each name's folder
// reached from it and lying within it. Then way renames between those two folders and
// answers what the system said. way is the disk for RenameOnDisk and the names remembered
// for RenameForecast; it gives
//   Way::Folder                  a folder it has opened (an open descriptor, or what stands
//                                for one)
//   Open(path)                   Opened<Way::Folder>: the folder at path, as OpenFolder
//   OpenWithin(folder, relative) Opened<Way::Folder>: the folder that relative leads to
//                                from folder, as OpenFolderWithin (EXDEV: it lies outside)
//   Rename(from, oldName, to, newName)  RenameResult: the rename between two such folders
template <typename Way>
RenameResult RenameChecked(Way& way, std::string_view folderPrefix, std::string_view oldPath,
                           std::string_view newPath)
{
    // The system would take the path only up to its NUL and rename to another name.
    if (oldPath.find('\0') != std::string_view::npos ||
        newPath.find('\0') != std::string_view::npos)
        return Refused(EINVAL);
    // Both names are taken within the folder: the way to each one's folder below it is
    // followed once, and must end within it.
    if (!oldPath.starts_with(folderPrefix) || !newPath.starts_with(folderPrefix))
        return {false, kOutsideTheFolder};
    const std::string_view oldBelow = oldPath.substr(folderPrefix.size());
    const std::string_view newBelow = newPath.substr(folderPrefix.size());
    const PathStyle style = PosixPathStyle();
    const std::string_view oldName = NameAfterLastSeparator(oldBelow, style);
    const std::string_view newName = NameAfterLastSeparator(newBelow, style);
    const std::string_view oldFolderBelow = FolderThroughLastSeparator(oldBelow, style);
    const std::string_view newFolderBelow = FolderThroughLastSeparator(newBelow, style);
    const auto refusedOpening = [](int error) {
        return error == EXDEV ? RenameResult{false, kOutsideTheFolder} : Refused(error);
    };

    const auto folder = way.Open(folderPrefix.empty() ? "." : folderPrefix);
    if (folder.Error != 0)
        return Refused(folder.Error);
    // An old name in the folder itself, as an Apply's always is, needs no folder opened.
    Opened<typename Way::Folder> oldFolder;
    if (!oldFolderBelow.empty()) {
        oldFolder = way.OpenWithin(folder.Folder, oldFolderBelow);
        if (oldFolder.Error != 0)
            return refusedOpening(oldFolder.Error);
    }
    const auto newFolder = way.OpenWithin(folder.Folder, newFolderBelow);
    if (newFolder.Error != 0)
        return refusedOpening(newFolder.Error);
    return way.Rename(oldFolderBelow.empty() ? folder.Folder : oldFolder.Folder, oldName,
                      newFolder.Folder, newName);
}

}  // namespace tallywise
