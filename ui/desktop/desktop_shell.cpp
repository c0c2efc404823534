#include "ui/desktop/desktop_shell.h"

namespace tallywise {

DesktopShell::DesktopShell(QWidget* window) : m_window(window)
{
}

std::string NoProgramForPage(const std::string& page)
{
    return "No program could open the about page " + page;
}

}  // namespace tallywise
