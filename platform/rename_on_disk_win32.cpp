#include "platform/rename_on_disk.h"

#include "platform/file_identity.h"
#include "platform/final_path_win32.h"
#include "platform/held_folder.h"
#include "platform/rename_checks_win32.h"

#include <optional>

namespace tallywise {
namespace {

// RenameChecked's way on disk. MoveFileA refuses an existing target, so it never replaces
// anything; a path too long for it goes to MoveFileW, which takes any length.
struct OnDisk {
    static bool LiesOutside(const std::string& inner, const std::string& outer)
    {
        return LiesOutsideFolder(inner, outer);
    }
    static bool SameFile(const std::string& oldPath, const std::string& newPath)
    {
        const std::optional<FileIdentity> old = IdentityAt(oldPath);
        return old && old == IdentityAt(newPath);
    }
    static RenameResult Move(const std::string& oldPath, const std::string& newPath)
    {
        const std::wstring oldWide = WideFromCodePage(oldPath);
        const std::wstring newWide = WideFromCodePage(newPath);
        const bool moved = oldWide.size() < MAX_PATH && newWide.size() < MAX_PATH
            ? MoveFileA(oldPath.c_str(), newPath.c_str())
            : MoveFileW(SystemPath(oldWide).c_str(), SystemPath(newWide).c_str());
        if (moved)
            return {true, {}};
        return Refused(GetLastError());
    }
};

}  // namespace

RenameResult RenameOnDiskWithin(const std::string& folder, const std::string& oldPath,
                                const std::string& newPath)
{
    OnDisk disk;
    return RenameChecked(disk, folder, oldPath, newPath);
}

RenameResult RenameOnDisk(const std::string& oldPath, const std::string& newPath)
{
    return RenameOnDiskWithin(std::string(FolderThroughLastSeparator(oldPath, HostPathStyle())),
                              oldPath, newPath);
}

// The held folder cannot move while it is held (HeldFolder), so its path leads to it.
RenameResult RenameInHeldFolder(const HeldFolder& folder, const std::string& oldPath,
                                const std::string& newPath)
{
    return RenameOnDiskWithin(folder.Prefix(), oldPath, newPath);
}

bool RenamesInHeldFolderRefuseTakenNames(const HeldFolder&)
{
    return true;
}

}  // namespace tallywise
