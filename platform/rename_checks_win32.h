#pragma once

// The rules of one rename on Windows, kept once for the two that follow them: RenameOnDisk,
// which moves the file with MoveFileA, and RenameForecast, which answers what RenameOnDisk
// would from the names it remembers. Private to platform/.

#include "platform/code_page_win32.h"
#include "platform/long_paths_win32.h"
#include "platform/path_style.h"
#include "platform/rename_on_disk.h"
#include "platform/system_message_win32.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace tallywise {

// A refusal in the system's words.
inline RenameResult Refused(DWORD error)
{
    return {false, SystemMessage(error)};
}

// The rename of oldPath to newPath within folder, with RenameOnDisk's own checks in the
// order it makes them: the paths' form, a name the code page cannot express, a path too
// long to reach again where the system allows no long paths, each name's folder within folder, and
// the file itself under its own final name. Then way moves the file and answers what the system
// said. way is the disk for RenameOnDisk and the names remembered for RenameForecast; it gives
//   LiesOutside(inner, outer)  whether the folder at inner lies outside the one at outer,
//                              as LiesOutsideFolder
//   SameFile(oldPath, newPath) whether both paths, whose final names are the same, lead to
//                              one file
//   Move(oldPath, newPath)     RenameResult: what MoveFileA answers
template <typename Way>
RenameResult RenameChecked(Way& way, const std::string& folder, const std::string& oldPath,
                           const std::string& newPath)
{
    // The system would take the path only up to its NUL and rename to another name.
    if (oldPath.find('\0') != std::string::npos || newPath.find('\0') != std::string::npos)
        return Refused(ERROR_INVALID_NAME);
    const PathStyle style = HostPathStyle();
    // A "?" stands for a character that the code page cannot express (CodePageName): no
    // file bears that name, and the system would read it as a wildcard or refuse it.
    if (NameAfterLastSeparator(oldPath, style).find('?') != std::string_view::npos)
        return {false, kNotInCodePage};
    // Where the system allows no path of MAX_PATH characters or more, a move may still make
    // one: the file would then be out of the program's reach, even to be renamed back.
    if (WideFromCodePage(newPath).size() >= MAX_PATH && !LongPathsAllowed())
        return Refused(ERROR_FILENAME_EXCED_RANGE);
    // Each name's folder, however spelled, must lie within the folder.
    const std::string oldFolder(FolderThroughLastSeparator(oldPath, style));
    if (way.LiesOutside(std::string(FolderThroughLastSeparator(newPath, style)), folder) ||
        (oldFolder != folder && way.LiesOutside(oldFolder, folder)))
        return {false, kOutsideTheFolder};
    // MoveFileA answers success for a rename onto the file itself, though nothing changes.
    if (oldPath == newPath ||
        (NameAfterLastSeparator(oldPath, style) == NameAfterLastSeparator(newPath, style) &&
         way.SameFile(oldPath, newPath)))
        return Refused(ERROR_ALREADY_EXISTS);
    return way.Move(oldPath, newPath);
}

}  // namespace tallywise
