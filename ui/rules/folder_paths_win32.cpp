/*
 * Finds a folder's trailing backslashes by walking from the start, since a backward search could
 * take a character's second byte for one.
 */
#include "ui/rules/folder_paths.h"

#include "engine/path_parts.h"

namespace tallywise {

std::string StartFolder()
{
    return "C:\\";
}

char EntrySeparator()
{
    return '\\';
}

FolderPaths PathsOf(const std::string& folder)
{
    const PathStyle style = HostPathStyle();
    std::size_t end = 0;  // just past the last character that is no backslash
    for (std::size_t i = 0; i < folder.size(); ++i) {
        const auto byte = static_cast<unsigned char>(folder[i]);
        // Steps over both bytes, so a second byte with the backslash's code still moves end; a
        // lead byte that ends the text counts as a single one.
        if (style.IsLeadByte && style.IsLeadByte(byte) && i + 1 < folder.size())
            end = ++i + 1;
        else if (byte != '\\')
            end = i + 1;
    }
    // Open keeps its backslash, as "C:" alone means the current folder of that drive.
    return {folder.substr(0, end), folder};
}

}  // namespace tallywise
