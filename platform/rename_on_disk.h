#pragma once

#include <string>

namespace tallywise {

class HeldFolder;

// What one rename did: the file now bears the new path, or it was refused, with the
// system's own words for why ("File exists", "Permission denied", ...).
struct RenameResult {
    bool Renamed = false;
    std::string Reason;  // empty when renamed
    // Only a forecast's: it cannot tell whether the rename would be done, for the reason
    // Reason gives; only the rename itself will tell. Neither renamed nor refused.
    bool Uncertain = false;
};

// The reason given for a new name whose way leads out of the folder it is given in.
constexpr const char* kOutsideTheFolder = "outside the folder";

// Renames (moves) the file at oldPath so that it bears newPath, within the folder that holds
// oldPath: the folder of newPath, reached through links (symbolic links on POSIX, reparse
// points on Windows) and "..", must lie within it, or the rename is refused with
// kOutsideTheFolder. On POSIX newPath begins with that folder's path as oldPath spells it
// and the rest is followed once from the open folder; on Windows, where a folder has many
// spellings, the two folders' final paths are compared. Never replaces: when
// anything already bears newPath it is refused and nothing changes. Renamed only when
// the file now bears newPath and no longer oldPath. A path holding a NUL byte is refused,
// and so is a newPath identical to oldPath, or one that leads to the same file under
// another spelling with the same final name (nothing would change); a change of the final
// name that leads to the same file (a case-only change on a case-insensitive volume) is
// renamed. On Windows an old name holding "?", a character its code page cannot express, is
// refused with kNotInCodePage, and a newPath of MAX_PATH characters or more, which the
// program could not reach, with the system's words for a name too long.
RenameResult RenameOnDisk(const std::string& oldPath, const std::string& newPath);

// RenameOnDisk within a folder given apart: oldPath and newPath both begin with folder (its
// path up to and including its last separator), and the folders of both, reached through
// links and "..", must lie within it, or the rename is refused with kOutsideTheFolder. An
// undo moves a file back this way from a folder below to the folder it came from.
RenameResult RenameOnDiskWithin(const std::string& folder, const std::string& oldPath,
                                const std::string& newPath);

// RenameOnDiskWithin the held folder (whose Prefix both paths begin with), made in the
// folder held, wherever its path leads now: it is never opened again by its path, and
// the folder of a name below it is reached from it.
RenameResult RenameInHeldFolder(const HeldFolder& folder, const std::string& oldPath,
                                const std::string& newPath);

// Whether RenameInHeldFolder refuses, at the moment it renames, a new name that another
// program has just taken in the folder. POSIX: RenamesRefuseAtomically of the folder held,
// which tries on a file of its own there (smbnetfs and FAT or exFAT through FUSE answer
// false). Windows: true, as MoveFileA refuses an existing target itself.
bool RenamesInHeldFolderRefuseTakenNames(const HeldFolder& folder);

}  // namespace tallywise
