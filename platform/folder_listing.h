#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tallywise {

enum class EntryKind { File, Folder };

// Reads folder in one pass and calls visit(name, kind) for each visible entry, in the
// order the file system gives them; "." and ".." are never visited. name holds the
// entry's name bytes and is valid only during the call. Throws std::runtime_error with
// the text "<system's description>: <folder>" when the folder cannot be opened or read.
// POSIX: an entry is hidden when its name begins with "."; a symbolic link counts as a
// folder when it leads to one, a link to a file and a broken link count as files.
// Windows: an entry is hidden when it has the hidden attribute, and a file also when it
// is a system file or a volume label; a folder with the system attribute is visible.
void ForEachVisibleEntry(const std::string& folder,
                         const std::function<void(std::string_view name, EntryKind kind)>& visit);

// Opens folder and closes it again without reading it, to find out whether it can be
// read at all. Throws the same error as ForEachVisibleEntry when it cannot be opened.
void CheckFolder(const std::string& folder);

// True when folder holds at least one visible sub-folder or link to a folder; stops at the
// first one found. False when there is none or the folder cannot be read.
bool HasSubfolder(const std::string& folder);

}  // namespace tallywise
