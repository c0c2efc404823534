#include "platform/folder_bounds.h"

#include "platform/final_path_win32.h"
#include "platform/path_style.h"

#include <windows.h>

#include <string_view>

namespace tallywise {
namespace {

// The path of what path leads to, with every link and reparse point on its way resolved;
// empty when it does not open.
std::string FinalPathOf(const std::string& path)
{
    const HANDLE file =
        CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string finalPath(MAX_PATH, '\0');
    DWORD length =
        GetFinalPathNameByHandleA(file, finalPath.data(), static_cast<DWORD>(finalPath.size()), 0);
    if (length >= finalPath.size()) {
        finalPath.resize(length);
        length = GetFinalPathNameByHandleA(file, finalPath.data(),
                                           static_cast<DWORD>(finalPath.size()), 0);
    }
    CloseHandle(file);
    if (length == 0 || length >= finalPath.size())
        return {};
    finalPath.resize(length);
    return finalPath;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                          b.data(), static_cast<int>(b.size())) == CSTR_EQUAL;
}

}  // namespace

bool LiesOutsideFolder(const std::string& inner, const std::string& outer)
{
    // One spelling is one folder, which lies within itself: most renames stay where they
    // are, and their folder is not opened twice for each of them.
    if (inner == outer)
        return false;
    const std::string base = FinalPathOf(outer);
    const std::string target = FinalPathOf(inner);
    return !base.empty() && !target.empty() &&
        !IsAtOrBelowFolder(target, base, HostPathStyle(), &SameIgnoringCase);
}

bool LeadsOutOfFolder(const std::string& folder, std::string_view name)
{
    const PathStyle style = HostPathStyle();
    const std::string_view below = FolderThroughLastSeparator(name, style);
    if (below.empty())
        return false;
    const bool separated =
        folder.empty() || EndBeforeTrailingSeparators(folder, style) != folder.size();
    return LiesOutsideFolder(folder + (separated ? "" : "\\") + std::string(below), folder);
}

}  // namespace tallywise
