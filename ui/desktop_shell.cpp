#include "ui/desktop_shell.h"

#include "platform/start_program.h"
#include "ui/rules/name_encoding.h"

#include <QDesktopServices>
#include <QUrl>

namespace tallywise {

void DesktopShell::startProgram(const std::string& program, const std::string& document,
                                const std::string& directory)
{
    tallywise::StartProgram(program, document, directory);
}

void DesktopShell::openDocument(const std::string& document)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(DecodedText(document)));
}

}  // namespace tallywise
