/*
 * Answers by trying to open the name's parent folder from within the given one.
 */
#include "platform/folder_bounds.h"

#include "platform/open_folder_within.h"

#include <cerrno>

namespace tallywise {

bool LeadsOutOfFolder(const std::string& folder, std::string_view name)
{
    const std::size_t slash = name.rfind('/');
    if (slash == std::string_view::npos)
        return false;
    const FileDescriptor opened = OpenFolder(folder.empty() ? "." : folder);
    if (!opened.Valid())
        return false;
    // Only a failure with EXDEV counts as leading out; other errors give false.
    return !OpenFolderWithin(opened, std::string(name.substr(0, slash + 1))).Valid() &&
        errno == EXDEV;
}

}  // namespace tallywise
