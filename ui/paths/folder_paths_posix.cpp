#include "ui/paths/folder_paths.h"

#include "platform/path_style.h"

namespace tallywise {

std::string StartFolder()
{
    return "/";
}

std::string StartRoot(const std::optional<std::string>& chosenRoot)
{
    return chosenRoot.value_or(StartFolder());
}

FolderPaths PathsOf(const std::string& folder)
{
    std::string base = folder.substr(0, EndBeforeTrailingSeparators(folder, HostPathStyle()));
    if (base.empty())
        return {base, folder.empty() ? std::string() : std::string("/")};
    return {base, base};
}

}  // namespace tallywise
