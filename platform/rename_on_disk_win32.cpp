#include "platform/rename_on_disk.h"

#include "platform/code_page_win32.h"
#include "platform/final_path_win32.h"
#include "platform/path_style.h"
#include "platform/system_message_win32.h"

#include <optional>
#include <string_view>

namespace tallywise {
namespace {

// Where a file lies: the volume and the file's index on it.
struct FileIdentity {
    DWORD Volume;
    DWORD IndexHigh;
    DWORD IndexLow;

    bool operator==(const FileIdentity&) const = default;
};

// Nothing when path does not open. Opening asks for no access and shares everything, so
// it neither needs rights on the file nor stands in anyone's way; folders open too.
std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    const HANDLE file =
        CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!known)
        return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// MoveFileA answers success for a rename onto the file itself, though nothing changes.
bool NamesTheSameFileAsItIs(const std::string& oldPath, const std::string& newPath)
{
    if (oldPath == newPath)
        return true;
    const PathStyle style = HostPathStyle();
    if (FinalName(oldPath, style) != FinalName(newPath, style))
        return false;
    const std::optional<FileIdentity> old = IdentityOf(oldPath);
    return old && old == IdentityOf(newPath);
}

}  // namespace

// MoveFileA refuses an existing target, so it never replaces anything.
RenameResult RenameOnDisk(const std::string& oldPath, const std::string& newPath)
{
    // The system would take the path only up to its NUL and rename to another name.
    if (oldPath.find('\0') != std::string::npos || newPath.find('\0') != std::string::npos)
        return {false, SystemMessage(ERROR_INVALID_NAME)};
    const PathStyle style = HostPathStyle();
    // A "?" stands for a character that the code page cannot express (CodePageName): no
    // file bears that name, and the system would read it as a wildcard or refuse it.
    if (FinalName(oldPath, style).find('?') != std::string_view::npos)
        return {false, kNotInCodePage};
    // The A functions reach no path of MAX_PATH characters or more, though a move may make
    // one: the file would then be out of the program's reach, even to be renamed back.
    if (WideFromCodePage(newPath).size() >= MAX_PATH)
        return {false, SystemMessage(ERROR_FILENAME_EXCED_RANGE)};
    // The new name's folder, however spelled, must lie within the old one's.
    const auto folderOf = [&style](const std::string& path) {
        return path.substr(0, path.size() - FinalName(path, style).size());
    };
    if (LiesOutsideFolder(folderOf(newPath), folderOf(oldPath)))
        return {false, kOutsideTheFolder};
    if (NamesTheSameFileAsItIs(oldPath, newPath))
        return {false, SystemMessage(ERROR_ALREADY_EXISTS)};
    if (MoveFileA(oldPath.c_str(), newPath.c_str()))
        return {true, {}};
    return {false, SystemMessage(GetLastError())};
}

}  // namespace tallywise
