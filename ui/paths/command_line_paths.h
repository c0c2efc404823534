#pragma once

#include <string>
#include <vector>

namespace tallywise {

// The paths the program is started with, as their bytes: every argument after the
// program's name (argv[0]) is a folder or file to open, whatever it begins with, but a
// first argument "--", which ends options, is left out, once. The program takes no option
// of its own and hands none to the toolkit.
std::vector<std::string> PathsOfCommandLine(int argc, const char* const* argv);

}  // namespace tallywise
