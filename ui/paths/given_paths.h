#pragma once

#include "platform/folder_listing.h"
#include "platform/path_style.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tallywise {

// The full path of a path given to the program, spelled as the folder tree spells its
// folders: a relative path is taken from workingFolder, "." parts go, ".." takes back the
// part before it (as a shell's cd does), separators are single and the style's own, and
// none trails but the root's. Windows: a path that begins with a separator is taken on the
// working folder's drive.
std::string FullPathOf(const std::string& path, const std::string& workingFolder,
                       const PathStyle& style);

// Where the window opens for the paths given to it: a folder, and the names of the files
// in it to select.
struct OpenTarget {
    std::string folder;
    std::vector<std::string> selectedNames;
};

// What a path leads to, or nothing when nothing is there.
using KindOfPath = std::function<std::optional<EntryKind>(const std::string& path)>;

// The target of paths (none: nothing). The first path decides the folder: itself when it
// is a folder, the folder that holds it when it is a file; the files among the paths that
// lie in that folder are selected, in the order given. A first path that leads nowhere
// gives, as a folder, the path itself, whose reading then tells why.
std::optional<OpenTarget> OpenTargetOf(const std::vector<std::string>& paths,
                                       const std::string& workingFolder, const PathStyle& style,
                                       const KindOfPath& kindOf);

}  // namespace tallywise
