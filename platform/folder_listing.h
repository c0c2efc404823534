#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tallywise {

class HeldFolder;

enum class EntryKind { File, Folder };

// Reads folder in one pass and calls visit(name, kind) for each visible entry, in the
// order the file system gives them; "." and ".." are never visited. name holds the
// entry's name bytes and is valid only during the call. Throws std::runtime_error with
// the text "<system's description>: <folder>" when the folder cannot be opened or read.
// POSIX: an entry is hidden when its name begins with "."; a symbolic link counts as a
// folder when it leads to one, a link to a regular file and a broken link count as files;
// device nodes, FIFOs and sockets, and links to them, are left out.
// Windows: an entry is hidden when it has the hidden attribute, and a file also when it
// is a system file or a volume label; a folder with the system attribute is visible. Names
// are bytes in the A functions' code page; a character it cannot express reads "?"
// (CodePageName), so such a name stands for no other entry.
void ForEachVisibleEntry(const std::string& folder,
                         const std::function<void(std::string_view name, EntryKind kind)>& visit);

// The same in the held folder itself, wherever its path leads now; the error names its
// path.
void ForEachVisibleEntry(const HeldFolder& folder,
                         const std::function<void(std::string_view name, EntryKind kind)>& visit);

// Opens folder and closes it again without reading it, to find out whether it can be
// read at all. Throws the same error as ForEachVisibleEntry when it cannot be opened.
void CheckFolder(const std::string& folder);

// Whether folder may hold a visible sub-folder or link to a folder: the hint behind a
// tree's expand button, which an expansion corrects. It never reads a big folder to its end.
// False when the folder cannot be opened.
// POSIX: a folder of at most 4096 bytes is read up to its first sub-folder, at most 256
// entries, and the answer is exact when it ends within them. Otherwise the link count
// answers where it counts sub-folders (ext2/3/4, XFS, tmpfs): true when it shows one,
// hidden ones included; elsewhere the answer is true.
// Windows: the folder is read up to its first visible sub-folder, at most 256 entries; the
// answer is exact when it ends within them, and true otherwise.
bool MayHaveSubfolders(const std::string& folder);

// What path leads to, links followed: a folder, a file (anything else that is there), or
// nothing when nothing is there or it cannot be known.
std::optional<EntryKind> KindAt(const std::string& path);

// Where a ".." after path climbs from, when that is not path as it is spelled. POSIX takes
// ".." from where a symbolic link leads: for a link, the full path of what it leads to, every
// link on the way followed (realpath); nothing when path is no link or the link leads
// nowhere. Windows: nothing, ever, since Win32 takes ".." out of a path by its text
// (GetFullPathName), links or not.
std::optional<std::string> FolderBehindLink(const std::string& path);

}  // namespace tallywise
