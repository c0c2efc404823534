#pragma once

#include "ui/rules/about_shell.h"

#include <string>

class QWidget;

namespace tallywise {

// The about command's requests as this desktop carries them out.
class DesktopShell final : public AboutShell {
public:
    // Failures that show only later are reported in the error box over window.
    explicit DesktopShell(QWidget* window);

    void startProgram(const std::string& program, const std::string& document,
                      const std::string& directory) override;
    // Opens document through xdg-open, or through Qt's own choice of opener where there is
    // no xdg-open. When no program can open it, reports NoProgramForPage(document): at once
    // by throwing it when there is no opener at all, later in the error box when xdg-open
    // ends with a failure.
    void openDocument(const std::string& document) override;

private:
    QWidget* m_window;
};

// "No program could open the about page <page>".
std::string NoProgramForPage(const std::string& page);

}  // namespace tallywise
