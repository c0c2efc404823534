#pragma once

#include <string>

namespace tallywise {

// Opens document with the program the system associates with it, in directory as the
// working folder, through the shell's "open" verb. False when the shell could start
// nothing for it (no such file, no associated program, ...). Windows only: elsewhere the
// desktop's opener is a program of its own.
bool OpenDocument(const std::string& document, const std::string& directory);

}  // namespace tallywise
