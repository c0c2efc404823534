#pragma once

#include <string>

namespace tallywise {

// How the about command reaches the desktop.
class AboutShell {
public:
    virtual ~AboutShell() = default;
    // Starts program on document, in directory.
    virtual void startProgram(const std::string& program, const std::string& document,
                              const std::string& directory) = 0;
    // Opens document with the desktop's default handler for it.
    virtual void openDocument(const std::string& document) = 0;
};

}  // namespace tallywise
