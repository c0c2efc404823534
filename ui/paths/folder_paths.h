#pragma once

#include <string>

namespace tallywise {

// The folder the tree is rooted at and the list shows when the window opens: "C:\" on
// Windows, "/" elsewhere.
std::string StartFolder();

// How a folder's entries are read and named.
struct FolderPaths {
    std::string base;  // an entry's path is base + the host's Separator + its name
    std::string open;  // what to read
};

// The paths of a folder. base is the folder without its trailing separators
// (EndBeforeTrailingSeparators of the host's style: "C:\" gives "C:"). open is, on Windows,
// the folder as given; elsewhere base, or "/" for the root (base "").
FolderPaths PathsOf(const std::string& folder);

}  // namespace tallywise
