#pragma once

#include <optional>
#include <string>

namespace tallywise {

// The folder the tree is rooted at and the list shows when the window opens: "C:\" on
// Windows, "/" elsewhere.
std::string StartFolder();

// The tree's root when the window opens, given the root of the drive selector's entry
// chosen then (the one that holds the working folder), or none. On Windows it is
// StartFolder() whatever the entry, as the tree starts there. Elsewhere the root of that
// entry, so that the selector and the tree agree from the start: "Home" beside the home
// folder, not "/"; StartFolder() when no entry is chosen.
std::string StartRoot(const std::optional<std::string>& chosenRoot);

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
