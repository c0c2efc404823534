#include "platform/folder_bounds.h"

#include "platform/open_folder_within.h"
#include "platform/path_style.h"

#include <cerrno>

namespace tallywise {

bool LeadsOutOfFolder(const std::string& folder, std::string_view name)
{
    const std::string_view below = FolderThroughLastSeparator(name, HostPathStyle());
    if (below.empty())
        return false;
    const FileDescriptor opened = OpenFolder(folder.empty() ? "." : folder);
    if (!opened.Valid())
        return false;
    return !OpenFolderWithin(opened.Get(), std::string(below)).Valid() && errno == EXDEV;
}

}  // namespace tallywise
