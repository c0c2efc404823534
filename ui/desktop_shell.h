#pragma once

#include "ui/rules/about_shell.h"

namespace tallywise {

// The about command's requests as this desktop carries them out.
class DesktopShell final : public AboutShell {
public:
    void startProgram(const std::string& program, const std::string& document,
                      const std::string& directory) override;
    void openDocument(const std::string& document) override;
};

}  // namespace tallywise
