#pragma once

#include "platform/folder_listing.h"
#include "platform/path_style.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tallywise {

// Where a ".." after a path climbs from, when that is not the path as it is spelled: the
// full path a symbolic link leads to (FolderBehindLink on the host), or nothing.
using FolderBehindLinkOf = std::function<std::optional<std::string>(const std::string& path)>;

// The full path of a path given to the program, spelled as the folder tree spells its
// folders: a relative path is taken from workingFolder, "." parts go, separators are single
// and the style's own, and none trails but the root's. A ".." takes back the part before it,
// as a shell's cd does, but where folderBehindLink answers for the path up to it (a symbolic
// link, on POSIX) it climbs from the folder that answer names, as the system does. A
// folder reached through a link keeps the link's spelling otherwise, and the last part is
// never followed: a given link to a file is the link. Windows: a path that begins with a
// separator is taken on the working folder's drive.
std::string FullPathOf(const std::string& path, const std::string& workingFolder,
                       const PathStyle& style, const FolderBehindLinkOf& folderBehindLink);

// Where the window opens for the paths given to it: a folder, and the names of the files
// in it to select.
struct OpenTarget {
    std::string folder;
    std::vector<std::string> selectedNames;
};

// What a path leads to, or nothing when nothing is there.
using KindOfPath = std::function<std::optional<EntryKind>(const std::string& path)>;

// The target of paths (none: nothing), each spelled by FullPathOf. The first path decides
// the folder: itself when it is a folder, the folder that holds it when it is a file; the
// files among the paths that lie in that folder are selected, in the order given. A first
// path that leads nowhere gives, as a folder, the path itself, whose reading then tells why.
std::optional<OpenTarget> OpenTargetOf(const std::vector<std::string>& paths,
                                       const std::string& workingFolder, const PathStyle& style,
                                       const KindOfPath& kindOf,
                                       const FolderBehindLinkOf& folderBehindLink);

}  // namespace tallywise
