#include "ui/paths/drive_root.h"

namespace tallywise {

std::optional<std::string> RootForDriveEntry(const std::string& fullPath)
{
    if (fullPath.empty())
        return std::nullopt;
    return fullPath;
}

}  // namespace tallywise
