#include "platform/held_folder.h"

#include "platform/system_message_win32.h"

#include <windows.h>

#include <stdexcept>

namespace tallywise {
namespace {

// The folder at path, opened for no access, so that it needs no rights and reads nothing.
// Without delete sharing, nobody can move, rename or delete the folder while the handle
// is open; the files in it are renamed as ever.
HANDLE OpenFolderHandle(const std::string& path, DWORD sharing)
{
    return CreateFileA(path.c_str(), 0, sharing, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                       nullptr);
}

bool SameFile(HANDLE a, HANDLE b)
{
    BY_HANDLE_FILE_INFORMATION first;
    BY_HANDLE_FILE_INFORMATION second;
    return GetFileInformationByHandle(a, &first) && GetFileInformationByHandle(b, &second) &&
        first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
        first.nFileIndexHigh == second.nFileIndexHigh &&
        first.nFileIndexLow == second.nFileIndexLow;
}

}  // namespace

std::shared_ptr<const HeldFolder> HeldFolder::Open(const std::string& path)
{
    const HANDLE folder = OpenFolderHandle(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (folder == INVALID_HANDLE_VALUE) {
        // A folder that is not there is a path not found, as the folder's listing words it.
        const DWORD error = GetLastError();
        throw std::runtime_error(
            SystemMessage(error == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : error) + ": " +
            path);
    }
    return std::shared_ptr<const HeldFolder>(
        new HeldFolder(path, reinterpret_cast<std::intptr_t>(folder)));
}

HeldFolder::~HeldFolder()
{
    CloseHandle(reinterpret_cast<HANDLE>(m_native));
}

bool HeldFolder::IsStillAtItsPath() const
{
    const HANDLE there =
        OpenFolderHandle(m_path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    if (there == INVALID_HANDLE_VALUE)
        return false;
    const bool same = SameFile(reinterpret_cast<HANDLE>(m_native), there);
    CloseHandle(there);
    return same;
}

}  // namespace tallywise
