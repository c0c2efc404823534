#include "ui/rules/drive_entries.h"

#include "ui/rules/name_encoding.h"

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
