#include "platform/rename_on_disk.h"

#include "platform/code_page_win32.h"
#include "platform/file_identity.h"
#include "platform/final_path_win32.h"
#include "platform/path_style.h"
#include "platform/system_message_win32.h"

#include <optional>
#include <string_view>

namespace tallywise {
namespace {

// MoveFileA answers success for a rename onto the file itself, though nothing changes.
bool NamesTheSameFileAsItIs(const std::string& oldPath, const std::string& newPath)
{
    if (oldPath == newPath)
        return true;
    const PathStyle style = HostPathStyle();
    if (FinalName(oldPath, style) != FinalName(newPath, style))
        return false;
    const std::optional<FileIdentity> old = IdentityAt(oldPath);
    return old && old == IdentityAt(newPath);
}

}  // namespace

// MoveFileA refuses an existing target, so it never replaces anything.
RenameResult RenameOnDiskWithin(const std::string& folder, const std::string& oldPath,
                                const std::string& newPath)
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
    // Each name's folder, however spelled, must lie within the folder.
    const auto folderOf = [&style](const std::string& path) {
        return path.substr(0, path.size() - FinalName(path, style).size());
    };
    const std::string oldFolder = folderOf(oldPath);
    if (LiesOutsideFolder(folderOf(newPath), folder) ||
        (oldFolder != folder && LiesOutsideFolder(oldFolder, folder)))
        return {false, kOutsideTheFolder};
    if (NamesTheSameFileAsItIs(oldPath, newPath))
        return {false, SystemMessage(ERROR_ALREADY_EXISTS)};
    if (MoveFileA(oldPath.c_str(), newPath.c_str()))
        return {true, {}};
    return {false, SystemMessage(GetLastError())};
}

RenameResult RenameOnDisk(const std::string& oldPath, const std::string& newPath)
{
    return RenameOnDiskWithin(
        oldPath.substr(0, oldPath.size() - FinalName(oldPath, HostPathStyle()).size()), oldPath,
        newPath);
}

}  // namespace tallywise
