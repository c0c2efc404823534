/*
 * Cuts a folder's trailing slashes, so that "/a/b//" is read and named as "/a/b".
 */
#include "ui/rules/folder_paths.h"

namespace tallywise {

std::string StartFolder()
{
    return "/";
}

char EntrySeparator()
{
    return '/';
}

FolderPaths PathsOf(const std::string& folder)
{
    const std::size_t end = folder.find_last_not_of('/');
    // Nothing but slashes, or nothing at all: "/" gets an empty Base, so its entries become
    // "/name", while an empty folder gives two empty paths.
    if (end == std::string::npos)
        return {std::string(), folder.empty() ? std::string() : std::string("/")};
    std::string base = folder.substr(0, end + 1);
    return {base, base};
}

}  // namespace tallywise
