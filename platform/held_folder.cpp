#include "platform/held_folder.h"

#include "platform/path_style.h"

#include <utility>

namespace tallywise {

HeldFolder::HeldFolder(std::string path, std::intptr_t native)
    : m_path(std::move(path)), m_native(native)
{
    const PathStyle style = HostPathStyle();
    m_prefix = m_path.substr(0, EndBeforeTrailingSeparators(m_path, style));
    m_prefix.push_back(Separator(style));
}

std::string FolderMovedText(const HeldFolder& folder)
{
    return "The folder was moved or replaced since it was listed; nothing was renamed (F5 reads "
           "it again): " +
        folder.Path();
}

}  // namespace tallywise
