#include "ui/listing/drive_entries.h"

#include "platform/shell_drives.h"

#include <algorithm>
#include <utility>

namespace tallywise {

std::vector<DriveEntry> ReadDriveEntries()
{
    std::vector<DriveEntry> entries;
    for (ShellDriveItem& item : ShellDriveItems())
        entries.push_back({std::move(item.ShownName), std::move(item.FullPath)});
    return entries;
}

bool DriveEntriesReadOnOpen()
{
    return false;
}

std::optional<std::size_t> StartDriveIndex(const std::vector<DriveEntry>& entries,
                                           const std::string& workingFolder)
{
    if (workingFolder.empty())
        return std::nullopt;
    const char first = workingFolder.front();
    const char drive = first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
    const auto found =
        std::find_if(entries.begin(), entries.end(), [drive](const DriveEntry& entry) {
            return !entry.FullPath.empty() && entry.FullPath.front() == drive;
        });
    if (found == entries.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - entries.begin());
}

}  // namespace tallywise
