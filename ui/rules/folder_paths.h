#pragma once

#include <string>

namespace tallywise {

// The folder the tree is rooted at and the list shows when the window opens: "C:\" on
// Windows, "/" elsewhere.
std::string StartFolder();

// The character between a folder and a name in the paths of its entries: "\" on Windows,
// "/" elsewhere.
char EntrySeparator();

// How a folder's entries are read and named.
struct FolderPaths {
    std::string Base;  // an entry's path is Base + EntrySeparator() + its name
    std::string Open;  // what to read
};

// The paths of a folder. Base is the folder without its trailing
// separators: on Windows its trailing backslashes, read by characters so that the second
// byte of a double-byte character stays ("C:\" gives "C:"), and Open is the folder as
// given; elsewhere its trailing "/", and Open is Base, or "/" for the root (Base "").
FolderPaths PathsOf(const std::string& folder);

}  // namespace tallywise
