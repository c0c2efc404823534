#pragma once

#include "platform/file_identity.h"
#include "platform/rename_on_disk.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tallywise {

class HeldFolder;

// Renames the file at oldPath to newPath, never over an existing one; Renamed when done,
// otherwise the reason it was refused.
using RenameOperation =
    std::function<RenameResult(const std::string& oldPath, const std::string& newPath)>;

// The same within a folder given apart, which both paths begin with (RenameOnDiskWithin).
using RenameWithinOperation = std::function<RenameResult(
    const std::string& folder, const std::string& oldPath, const std::string& newPath)>;

// Everything that a Preview, an Apply and an undo do to the disk, in one place, so that a
// test or a benchmark can stand in for any of it.
struct DiskOperations {
    RenameOperation Rename;  // an Apply's rename
    RenameWithinOperation RenameWithin;  // an undo's rename back
    // A Preview's stand-in for Rename, made anew for each Preview: it must change nothing
    // and answer what Rename would.
    std::function<RenameOperation()> NewForecast;
    // Which file a path names, for an undo to know it again.
    std::function<std::optional<FileIdentity>(const std::string& path)> IdentityAt;
    // Whether Rename refuses a new name that another program takes at that very moment;
    // unasked where empty. It may try on a file of its own, so only an Apply asks.
    std::function<bool()> RefusesNamesTakenMeanwhile;
};

// The system's: RenameOnDisk, RenameOnDiskWithin, a RenameForecast, IdentityAt.
DiskOperations SystemDisk();

// The system's within the held folder the candidates were listed in, wherever its path
// leads now: RenameInHeldFolder (an undo's rename back too), a RenameForecast of it,
// IdentityInHeldFolder, RenamesInHeldFolderRefuseTakenNames. Every path must begin with the
// folder's Prefix.
DiskOperations HeldFolderDisk(std::shared_ptr<const HeldFolder> folder);

}  // namespace tallywise
