#pragma once

#include "ui/rules/about_command.h"

namespace tallywise {

// The about command's requests as this desktop carries them out.
class DesktopShell final : public AboutShell {
public:
    void StartProgram(const std::string& program, const std::string& document,
                      const std::string& directory) override;
    void OpenDocument(const std::string& document) override;
};

}  // namespace tallywise
