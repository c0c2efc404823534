#pragma once

#include <string>

namespace tallywise {

// Windows only, where the registry can name a browser. Starts program with document as its one
// argument and directory as its working folder, maximised where the platform lets a caller ask for
// that. Never goes through a command shell, does not wait for the program and reports nothing.
void StartProgram(const std::string& program, const std::string& document,
                  const std::string& directory);

}  // namespace tallywise
