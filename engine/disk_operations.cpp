#include "engine/disk_operations.h"

#include "platform/held_folder.h"
#include "platform/rename_forecast.h"

#include <utility>

namespace tallywise {

DiskOperations SystemDisk()
{
    // Unasked: without a held folder there is no one folder to ask of.
    return {&RenameOnDisk,
            &RenameOnDiskWithin,
            [] { return RenameOperation(RenameForecast()); },
            &IdentityAt,
            {}};
}

DiskOperations HeldFolderDisk(std::shared_ptr<const HeldFolder> folder)
{
    DiskOperations disk;
    disk.Rename = [folder](const std::string& oldPath, const std::string& newPath) {
        return RenameInHeldFolder(*folder, oldPath, newPath);
    };
    // The record of an Apply in the folder names that folder.
    disk.RenameWithin = [folder](const std::string&, const std::string& oldPath,
                                 const std::string& newPath) {
        return RenameInHeldFolder(*folder, oldPath, newPath);
    };
    disk.NewForecast = [folder] { return RenameOperation(RenameForecast(folder)); };
    disk.IdentityAt = [folder](const std::string& path) {
        return IdentityInHeldFolder(*folder, path);
    };
    disk.RefusesNamesTakenMeanwhile = [folder] {
        return RenamesInHeldFolderRefuseTakenNames(*folder);
    };
    return disk;
}

}  // namespace tallywise
