#include "platform/folder_listing.h"

#include "platform/held_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

// Calls visit for each visible entry of dir, the folder at path, until it returns false.
template <typename Visit>
void ReadVisibleEntries(const DirHandle& dir, const std::string& folder, Visit&& visit)
{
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

constexpr off_t kQuickLookBytes = 4096;
constexpr int kQuickLookEntries = 256;

// Whether the link count of the open folder fd tells its sub-folders: on these file systems
// a folder holding k sub-folders has k + 2 links. Others give 1 (btrfs, ext4 past 65,000
// sub-folders) or numbers that need not follow the rule (network, FUSE, /proc).
bool CountsSubfoldersInLinks(int fd, const struct stat& info)
{
    struct statfs fileSystem;
    if (info.st_nlink < 2 || fstatfs(fd, &fileSystem) != 0)
        return false;
    switch (fileSystem.f_type) {
    case EXT4_SUPER_MAGIC:  // ext2 and ext3 too
    case XFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
        return true;
    default:
        return false;
    }
}

enum class Look { Found, None, Unsure };

// Reads at most kQuickLookEntries entries of dir, hidden ones counted, for a visible
// sub-folder or link to one. A read error ends the look with none.
Look QuickLook(DIR* dir)
{
    for (int seen = 0; seen < kQuickLookEntries; ++seen) {
        const dirent* entry = readdir(dir);
        if (!entry)
            return Look::None;
        if (entry->d_name[0] != '.' && KindOf(dir, *entry) == EntryKind::Folder)
            return Look::Found;
    }
    return Look::Unsure;
}

// Every visible entry of dir, the folder at path.
void VisitEveryEntry(const DirHandle& dir, const std::string& folder,
                     const std::function<void(std::string_view name, EntryKind kind)>& visit)
{
    ReadVisibleEntries(dir, folder, [&visit](std::string_view name, EntryKind kind) {
        visit(name, kind);
        return true;
    });
}

}  // namespace

void ForEachVisibleEntry(const std::string& folder,
                         const std::function<void(std::string_view name, EntryKind kind)>& visit)
{
    VisitEveryEntry(OpenFolder(folder), folder, visit);
}

void ForEachVisibleEntry(const HeldFolder& folder,
                         const std::function<void(std::string_view name, EntryKind kind)>& visit)
{
    const int readable =
        openat(static_cast<int>(folder.Native()), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DirHandle dir(readable < 0 ? nullptr : fdopendir(readable));
    if (!dir) {
        const int error = errno;
        if (readable >= 0)
            close(readable);
        ThrowFolderError(error, folder.Path());
    }
    VisitEveryEntry(dir, folder.Path(), visit);
}

void CheckFolder(const std::string& folder)
{
    OpenFolder(folder);
}

bool MayHaveSubfolders(const std::string& folder)
{
    const DirHandle dir(opendir(folder.c_str()));
    struct stat info;
    if (!dir || fstat(dirfd(dir.get()), &info) != 0)
        return false;
    // A bigger folder holds hundreds of names or more; reading them for every child of an
    // expanded node would cost far more than the expansion itself.
    if (info.st_size <= kQuickLookBytes) {
        switch (QuickLook(dir.get())) {
        case Look::Found:
            return true;
        case Look::None:
            return false;
        case Look::Unsure:
            break;
        }
    }
    // Where the link count counts sub-folders, two links mean none but links to folders.
    return !CountsSubfoldersInLinks(dirfd(dir.get()), info) || info.st_nlink > 2;
}

std::optional<EntryKind> KindAt(const std::string& path)
{
    struct stat info { };
    if (stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::File;
}

std::optional<std::string> FolderBehindLink(const std::string& path)
{
    struct stat info { };
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return std::nullopt;
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr),
                                                           &std::free);
    if (!real)
        return std::nullopt;
    return std::string(real.get());
}

}  // namespace tallywise
