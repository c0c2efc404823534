#include "platform/rename_on_disk.h"

#include "platform/system_message_win32.h"

namespace tallywise {

// MoveFileA refuses an existing target, so it never replaces anything.
RenameResult RenameOnDisk(const std::string& oldPath, const std::string& newPath)
{
    if (MoveFileA(oldPath.c_str(), newPath.c_str()))
        return {true, {}};
    return {false, SystemMessage(GetLastError())};
}

}  // namespace tallywise
