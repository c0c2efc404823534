#include "ui/desktop/desktop_shell.h"

#include "engine/path_parts.h"
#include "platform/open_document.h"
#include "platform/start_program.h"

#include <stdexcept>

namespace tallywise {

void DesktopShell::startProgram(const std::string& program, const std::string& document,
                                const std::string& directory)
{
    StartProgram(program, document, directory);
}

void DesktopShell::openDocument(const std::string& document)
{
    const std::string folder(FolderPart(document, HostPathStyle()));
    if (!OpenDocument(document, folder))
        throw std::runtime_error(NoProgramForPage(document));
}

}  // namespace tallywise
