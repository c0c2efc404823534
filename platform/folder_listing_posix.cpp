#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

namespace tallywise {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

[[noreturn]] void ThrowFolderError(int error, const std::string& folder)
{
    throw std::runtime_error(std::string(std::strerror(error)) + ": " + folder);
}

DirHandle OpenFolder(const std::string& folder)
{
    DirHandle dir(opendir(folder.c_str()));
    if (!dir)
        ThrowFolderError(errno, folder);
    return dir;
}

// What a person renames or walks into: folders, regular files, links to either, and
// broken links. Device nodes, FIFOs and sockets, and links to them, are none of these:
// renaming them breaks the programs that use them. d_type answers for almost every entry;
// only links and file systems that leave the type unknown cost a stat, which follows the
// link so that a link is what it leads to.
std::optional<EntryKind> KindOf(DIR* dir, const dirent& entry)
{
    switch (entry.d_type) {
    case DT_DIR:
        return EntryKind::Folder;
    case DT_REG:
        return EntryKind::File;
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat target;
        if (fstatat(dirfd(dir), entry.d_name, &target, 0) != 0)
            return EntryKind::File;  // a broken link, or an entry gone since the read
        if (S_ISDIR(target.st_mode))
            return EntryKind::Folder;
        if (S_ISREG(target.st_mode))
            return EntryKind::File;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Calls visit for each visible entry until it returns false.
template <typename Visit> void ReadVisibleEntries(const std::string& folder, Visit&& visit)
{
    const DirHandle dir = OpenFolder(folder);
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (!entry) {
            if (errno != 0)
                ThrowFolderError(errno, folder);
            return;
        }
        if (entry->d_name[0] == '.')
            continue;
        const std::optional<EntryKind> kind = KindOf(dir.get(), *entry);
        if (kind && !visit(std::string_view(entry->d_name), *kind))
            return;
    }
}

}  // namespace

void ForEachVisibleEntry(const std::string& folder,
                         const std::function<void(std::string_view name, EntryKind kind)>& visit)
{
    ReadVisibleEntries(folder, [&visit](std::string_view name, EntryKind kind) {
        visit(name, kind);
        return true;
    });
}

void CheckFolder(const std::string& folder)
{
    OpenFolder(folder);
}

bool HasSubfolder(const std::string& folder)
{
    bool found = false;
    try {
        ReadVisibleEntries(folder, [&found](std::string_view, EntryKind kind) {
            found = kind == EntryKind::Folder;
            return !found;
        });
    } catch (const std::runtime_error&) {
        return false;
    }
    return found;
}

}  // namespace tallywise
