#include "platform/rename_on_disk.h"

#include "platform/system_message_win32.h"

namespace tallywise {

// MoveFileA refuses an existing target, so it never replaces anything.
RenameResult RenameOnDisk(const std::string& oldPath, const std::string& newPath)
{
    // The system would take the path only up to its NUL and rename to another name.
    if (oldPath.find('\0') != std::string::npos || newPath.find('\0') != std::string::npos)
        return {false, SystemMessage(ERROR_INVALID_NAME)};
    if (MoveFileA(oldPath.c_str(), newPath.c_str()))
        return {true, {}};
    return {false, SystemMessage(GetLastError())};
}

}  // namespace tallywise
