#pragma once

#include <string>
#include <vector>

namespace tallywise {

class DriveComboBox;
class FileListBox;
class FolderTree;

// Opens the browsing controls on the folder that paths lead to, as a walk there does: the
// drive selector picks the folder's volume, the tree is rooted there and selects the
// folder, and the list selects the files among paths (OpenTargetOf, relative paths taken
// from the working folder); true when it did. Nothing happens for no paths. A folder that
// cannot be read raises the error that names it, and one the tree does not show raises its
// own, with the selector and the tree as they were.
bool OpenGivenPaths(DriveComboBox& drive, FolderTree& tree, FileListBox& files,
                    const std::vector<std::string>& paths);

}  // namespace tallywise
