#include "ui/paths/folder_paths.h"

#include "platform/path_style.h"

namespace tallywise {

std::string StartFolder()
{
    return "C:\\";
}

std::string StartRoot(const std::optional<std::string>&)
{
    return StartFolder();
}

FolderPaths PathsOf(const std::string& folder)
{
    return {folder.substr(0, EndBeforeTrailingSeparators(folder, HostPathStyle())), folder};
}

}  // namespace tallywise
