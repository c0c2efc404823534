#include "ui/desktop_shell.h"

#include "platform/start_program.h"

namespace tallywise {

DesktopShell::DesktopShell(QWidget* window) : m_window(window)
{
}

void DesktopShell::startProgram(const std::string& program, const std::string& document,
                                const std::string& directory)
{
    tallywise::StartProgram(program, document, directory);
}

std::string NoProgramForPage(const std::string& page)
{
    return "No program could open the about page " + page;
}

}  // namespace tallywise
