#include "ui/listing/drive_entries.h"

#include "platform/path_style.h"
#include "platform/volumes.h"

#include <utility>

namespace tallywise {

std::vector<DriveEntry> ReadDriveEntries()
{
    std::vector<DriveEntry> entries{{"File System", "/"}};
    if (std::string home = HomeFolder(); !home.empty())
        entries.push_back({"Home", std::move(home)});
    for (Volume& volume : MountedVolumes())
        entries.push_back({std::move(volume.Label), std::move(volume.MountPath)});
    return entries;
}

bool DriveEntriesReadOnOpen()
{
    return true;
}

std::optional<std::size_t> StartDriveIndex(const std::vector<DriveEntry>& entries,
                                           const std::string& workingFolder)
{
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& path = entries[i].FullPath;
        if (IsAtOrBelowFolder(workingFolder, path, HostPathStyle()) &&
            (!best || path.size() > entries[*best].FullPath.size()))
            best = i;
    }
    return best;
}

}  // namespace tallywise
