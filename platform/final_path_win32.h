#pragma once

#include <string>

namespace tallywise {

// Whether the folder at inner, reached through every link and reparse point on its way,
// lies outside the folder at outer, reached the same way; false when either does not open
// (what is then done there says why).
bool LiesOutsideFolder(const std::string& inner, const std::string& outer);

}  // namespace tallywise
