/*
 * Derives the folder from the path's first byte alone, taken as unsigned; an empty path is tried
 * as a null character.
 */
#include "ui/drive_root.h"

#include "ui/folder_rules.h"
#include "ui/name_text.h"

namespace tallywise {

std::optional<std::string> RootForDriveEntry(const std::string& fullPath)
{
    const auto root =
        RootForDrive(QChar(fullPath.empty() ? 0 : static_cast<unsigned char>(fullPath.front())));
    if (!root)
        return std::nullopt;
    return EncodedBytes(*root);
}

}  // namespace tallywise
