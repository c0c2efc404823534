#pragma once

#include "ui/about/about_shell.h"

#include <string>

class QWidget;

namespace tallywise {

// The about command's requests as this desktop carries them out.
class DesktopShell final : public AboutShell {
public:
    // Failures that show only later are reported in the error box over window, while it
    // is still there.
    explicit DesktopShell(QWidget* window);

    // Windows: starts program (StartProgram). Elsewhere: openDocument(document).
    void startProgram(const std::string& program, const std::string& document,
                      const std::string& directory) override;
    // Opens document with the program the desktop has for it, and when there is none
    // reports NoProgramForPage(document). Windows: through the shell's "open" verb, in the
    // document's folder, throwing when the shell starts nothing. Elsewhere: through
    // xdg-open, or through Qt's own choice of opener where there is no xdg-open; thrown at
    // once when there is no opener at all, shown later in the error box when xdg-open ends
    // with a failure.
    void openDocument(const std::string& document) override;

private:
    QWidget* m_window;
};

// "No program could open the about page <page>".
std::string NoProgramForPage(const std::string& page);

}  // namespace tallywise
