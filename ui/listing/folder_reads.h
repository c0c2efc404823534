#pragma once

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace tallywise {

class HeldFolder;

// One entry of the file list. ShownName holds the file's own name bytes (shown through
// QFile::decodeName); FullPath is the folder's base, the host's Separator and that name (see
// PathsOf).
struct FileEntry {
    std::string ShownName;
    std::string FullPath;
};

// One folder of the tree; its children are held by the tree itself.
struct FolderNode {
    std::string ShownName;
    std::string FullPath;
    bool MayHaveSubfolders = false;
};

// The files of folder that match at least one of the mask's patterns (see WildcardMask),
// in ascending order of ShownName compared without regard to case under the user's
// locale. A file appears once for each pattern it matches, the copies side by side.
// Folders, links to folders and the files ForEachVisibleEntry hides are left out. An
// empty folder text gives no entry and reads nothing. Throws std::runtime_error ("<system's
// description>: <folder>") when the folder cannot be opened or read, also when the mask
// has no pattern.
std::vector<FileEntry> ReadFolderFiles(const std::string& folder, const QString& mask);

// The files of a folder as ReadFolderFiles gives them, read in the folder held open
// (HeldFolder) from this listing on, which an Apply of the entries renames in; no folder
// for an empty folder text.
struct HeldFolderFiles {
    std::shared_ptr<const HeldFolder> folder;
    std::vector<FileEntry> entries;
};
HeldFolderFiles ReadHeldFolderFiles(const std::string& folder, const QString& mask);

// The visible sub-folders of folder and its links to folders, ordered like the files of
// ReadFolderFiles, each with FullPath named as a file's and MayHaveSubfolders set from a
// quick look into it that never reads a big folder to its end (see MayHaveSubfolders in
// the platform's folder listing). Throws like ReadFolderFiles when the folder cannot be read.
std::vector<FolderNode> ReadSubfolders(const std::string& folder);

}  // namespace tallywise
