#pragma once

#include "engine/disk_operations.h"

#include <utility>

namespace tallywise {

// The system's disk, but for an Apply's rename, which goes through rename.
inline DiskOperations RenamingThrough(RenameOperation rename)
{
    DiskOperations disk = SystemDisk();
    disk.Rename = std::move(rename);
    return disk;
}

// The system's disk, but for a Preview's forecast, which is forecast.
inline DiskOperations ForeseeingThrough(RenameOperation forecast)
{
    DiskOperations disk = SystemDisk();
    disk.NewForecast = [forecast = std::move(forecast)] { return forecast; };
    return disk;
}

}  // namespace tallywise
