#include "ui/paths/drive_root.h"

namespace tallywise {

std::optional<std::string> RootForDriveEntry(const std::string& fullPath)
{
    return RootForDrive(fullPath.empty() ? '\0' : fullPath.front());
}

}  // namespace tallywise
