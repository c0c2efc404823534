#pragma once

#include <string>
#include <string_view>

namespace tallywise {

// Whether name, taken within folder, leads out of folder: whether the folder that its last
// part would be in, reached through links (symbolic links on POSIX, reparse points on
// Windows) and "..", lies outside folder. False when it lies within, and when the way does
// not exist or cannot be read (a rename there says why). Reads the disk, changes nothing.
bool LeadsOutOfFolder(const std::string& folder, std::string_view name);

}  // namespace tallywise
