#include "platform/file_identity.h"

#include "platform/code_page_win32.h"
#include "platform/held_folder.h"
#include "platform/long_paths_win32.h"

#include <windows.h>

namespace tallywise {

// Opening asks for no access and shares everything, so it neither needs rights on the file
// nor stands in anyone's way; folders open too, and a link opens as itself, as MoveFileA
// moves it. A path too long for CreateFileA is opened by CreateFileW, as it was renamed.
std::optional<FileIdentity> IdentityAt(const std::string& path)
{
    constexpr DWORD kSharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    constexpr DWORD kFlags = FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT;
    const std::wstring wide = WideFromCodePage(path);
    const HANDLE file = wide.size() < MAX_PATH
        ? CreateFileA(path.c_str(), 0, kSharing, nullptr, OPEN_EXISTING, kFlags, nullptr)
        : CreateFileW(SystemPath(wide).c_str(), 0, kSharing, nullptr, OPEN_EXISTING, kFlags,
                      nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!known)
        return std::nullopt;
    return FileIdentity{
        info.dwVolumeSerialNumber,
        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow, 0};
}

// The held folder cannot move while it is held (HeldFolder), so its path leads to it.
std::optional<FileIdentity> IdentityInHeldFolder(const HeldFolder& folder, const std::string& path)
{
    if (!path.starts_with(folder.Prefix()))
        return std::nullopt;
    return IdentityAt(path);
}

}  // namespace tallywise
