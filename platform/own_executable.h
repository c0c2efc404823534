#pragma once

#include <string>

namespace tallywise {

// The full path of the running program's own file, with links resolved; empty when the
// system does not tell.
std::string OwnExecutablePath();

}  // namespace tallywise
