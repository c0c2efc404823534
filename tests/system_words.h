#pragma once

#include <string>

namespace tallywise::test {

// How the system words a folder that is not there, as a listing reports it.
std::string MissingFolderWords();

// How the system words a new name that is already taken, as a refused rename reports it.
std::string NameTakenWords();

}  // namespace tallywise::test
