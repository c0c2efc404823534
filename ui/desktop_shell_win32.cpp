#include "ui/desktop_shell.h"

#include "engine/path_parts.h"
#include "platform/open_document.h"

#include <stdexcept>

namespace tallywise {

void DesktopShell::openDocument(const std::string& document)
{
    const std::string folder(FolderPart(document, HostPathStyle()));
    if (!OpenDocument(document, folder))
        throw std::runtime_error(NoProgramForPage(document));
}

}  // namespace tallywise
