#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tallywise {

// One entry of the file list. ShownName holds the file's own name bytes (shown through
// QFile::decodeName); FullPath is the folder, "/" and that name.
struct FileEntry {
    std::string ShownName;
    std::string FullPath;
    bool Selected = false;
};

// One folder of the tree; its children are held by the tree itself.
struct FolderNode {
    std::string ShownName;
    std::string FullPath;
    bool MayHaveSubfolders = false;
};

// One entry of the drive selector.
struct DriveEntry {
    QString ShownName;
    std::string FullPath;
};

// The text without its leading and trailing characters of code 32 or less; "*.*" when
// nothing remains.
QString NormaliseFilter(const QString& text);

// The mask's patterns, split at each ";" and each trimmed like NormaliseFilter but
// without the "*.*" default. Empty patterns are kept; a ";" at the very end adds none and
// an empty mask gives none.
QStringList SplitMask(const QString& mask);

// The drive root c + ":\" when the code of c minus 65, taken modulo 256, is below 64
// (codes 65 to 128), else nothing. The rule is one on 8-bit characters: a character whose
// code is above 255 has no root.
std::optional<QString> RootForDrive(QChar c);

// The files of folder that match at least one of the mask's patterns, in ascending order
// of ShownName compared without regard to case under the user's locale, none selected.
// A file appears once for each pattern it matches, the copies side by side. Folders,
// links to folders and hidden files (name beginning with ".") are left out. Patterns know
// "*" (any run of characters) and "?" (one character: one UTF-8 sequence, or one byte
// that is not part of a valid one); letters match without regard to case and every other
// character stands for itself; a pattern holding "/" matches nothing. An empty folder
// text gives no entry and reads nothing. Throws std::runtime_error
// ("<system's description>: <folder>") when the folder cannot be opened or read, also
// when the mask has no pattern.
std::vector<FileEntry> ReadFolderFiles(const std::string& folder, const QString& mask);

// The visible sub-folders of folder and its links to folders, ordered like the files of
// ReadFolderFiles, each with FullPath folder + "/" + name and MayHaveSubfolders set from a
// quick look into it. Throws like ReadFolderFiles when the folder cannot be read.
std::vector<FolderNode> ReadSubfolders(const std::string& folder);

// The drive selector's entries: "/" as "File System", the home folder as "Home" (when it
// is known), then the mounted data and removable volumes under their labels.
std::vector<DriveEntry> ReadDriveEntries();

// The index of the entry whose FullPath is the longest leading run of whole path
// components of workingFolder (the first such entry on a tie); nothing when none is.
std::optional<std::size_t> StartDriveIndex(const std::vector<DriveEntry>& entries,
                                           const std::string& workingFolder);

}  // namespace tallywise
