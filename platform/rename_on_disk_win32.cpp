#include "platform/rename_on_disk.h"

#include <windows.h>

namespace tallywise {

// MoveFileA refuses an existing target, so it never replaces anything.
bool RenameOnDisk(const std::string& oldPath, const std::string& newPath)
{
    return MoveFileA(oldPath.c_str(), newPath.c_str()) != FALSE;
}

}  // namespace tallywise
