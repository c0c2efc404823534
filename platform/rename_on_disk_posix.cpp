#include "platform/rename_calls.h"
#include "platform/rename_on_disk.h"
#include "platform/rename_strategies.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace tallywise {
namespace {

// What one way of renaming answered: Error 0 when it renamed. MeansMissing: the file
// system lacks what this way uses (as opposed to refusing this rename), so the next way
// may try.
struct Attempt {
    int Error = 0;
    bool MeansMissing = false;
};

Attempt Failed(int error, bool meansMissing = false)
{
    return {error, meansMissing};
}

RenameResult Refused(int error)
{
    return {false, std::strerror(error)};
}

bool HoldsNul(const std::string& path)
{
    return path.find('\0') != std::string::npos;
}

// The folder that holds path's last name.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The name that path gives its entry within its folder.
std::string_view LastName(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// 0 when this process may take the name path away, otherwise the error unlink would
// answer. Removing a name takes write and search access to its folder; in a folder with
// the sticky bit it also takes owning the file or the folder, unless one is root.
int RemovalRefusal(const RenameCalls& calls, const std::string& path)
{
    const std::string folder = FolderOf(path);
    if (calls.access(folder.c_str(), W_OK | X_OK) != 0)
        return errno;
    struct stat folderInfo;
    struct stat fileInfo;
    if (calls.stat(folder.c_str(), &folderInfo) != 0 || calls.lstat(path.c_str(), &fileInfo) != 0)
        return errno;
    const uid_t user = geteuid();
    if ((folderInfo.st_mode & S_ISVTX) && user != 0 && user != fileInfo.st_uid &&
        user != folderInfo.st_uid)
        return EPERM;
    return 0;
}

Attempt RenameWithFlag(const RenameCalls& calls, const std::string& oldPath,
                       const std::string& newPath)
{
    if (calls.renameat2(oldPath.c_str(), newPath.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    return Failed(errno, errno == EINVAL || errno == ENOSYS);
}

// link() never replaces and refuses folders, so it is safe for any old path. It must not
// end with both names, so it starts only where the old name may go; should unlink still
// refuse (the folder changed meanwhile), the new link goes again.
Attempt LinkThenUnlink(const RenameCalls& calls, const std::string& oldPath,
                       const std::string& newPath)
{
    if (const int refusal = RemovalRefusal(calls, oldPath))
        return Failed(refusal);
    if (calls.link(oldPath.c_str(), newPath.c_str()) != 0) {
        const int error = errno;
        return Failed(error,
                      error == EPERM || error == EINVAL || error == ENOTSUP ||
                          error == EOPNOTSUPP || error == ENOSYS);
    }
    if (calls.unlink(oldPath.c_str()) == 0)
        return {};
    const int error = errno;
    calls.unlink(newPath.c_str());
    return Failed(error);
}

// Where neither the no-replace flag nor links exist (FAT and exFAT through FUSE, some
// network file systems), the new name is first created with O_EXCL: from then on no
// other program can create it, and the rename replaces only this empty reservation. The
// reservation has no permissions, so that a program that opens the name without O_EXCL
// is refused too, where the file system enforces permissions. When the rename fails, the
// reservation goes again, but only if it is still the file we created.
//
// What remains open:
// - A program that writes the name without asking for a new file (root, or where
//   permissions are not enforced, as on FAT) between our open and our rename writes into
//   the reservation, and our rename then replaces what it wrote; a program that renames
//   its own file over the name in that moment loses it the same way. Only creators that
//   refuse an existing name (O_EXCL, link, mkdir, the no-replace flag) are fully safe.
// - Between checking that the reservation is still ours and removing it after a failed
//   rename, another program could replace it and we would remove its file.
// - Whether the rename over the reservation is itself atomic is the file system's affair
//   (a FUSE file system may free the target and then move the source); a crash between
//   our open and our rename leaves the empty reservation behind.
Attempt ReserveThenRename(const RenameCalls& calls, const std::string& oldPath,
                          const std::string& newPath)
{
    const int fd =
        calls.open(newPath.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0)
        return Failed(errno);
    struct stat reservation;
    const bool known = calls.fstat(fd, &reservation) == 0;
    calls.close(fd);
    if (calls.rename(oldPath.c_str(), newPath.c_str()) == 0)
        return {};
    const int error = errno;
    struct stat there;
    if (known && calls.lstat(newPath.c_str(), &there) == 0 && there.st_dev == reservation.st_dev &&
        there.st_ino == reservation.st_ino)
        calls.unlink(newPath.c_str());
    return Failed(error);
}

// A rename found newPath taken: when it is the entry at oldPath spelled otherwise (a
// case-only change on a case-insensitive volume), a plain rename changes its spelling and
// cannot replace anything else.
Attempt RenameRespelled(const RenameCalls& calls, const std::string& oldPath,
                        const std::string& newPath)
{
    struct stat oldInfo;
    struct stat newInfo;
    if (calls.lstat(oldPath.c_str(), &oldInfo) != 0 ||
        calls.lstat(newPath.c_str(), &newInfo) != 0 ||
        !IsSameEntryRespelled(oldPath, newPath, oldInfo, newInfo))
        return Failed(EEXIST);
    if (calls.rename(oldPath.c_str(), newPath.c_str()) != 0)
        return Failed(errno);
    return {};
}

Attempt RenameBy(RenameStrategy way, const RenameCalls& calls, const std::string& oldPath,
                 const std::string& newPath)
{
    switch (way) {
    case RenameStrategy::NoReplaceFlag:
        return RenameWithFlag(calls, oldPath, newPath);
    case RenameStrategy::LinkThenUnlink:
        return LinkThenUnlink(calls, oldPath, newPath);
    case RenameStrategy::ReserveThenRename:
        break;
    }
    return ReserveThenRename(calls, oldPath, newPath);
}

}  // namespace

bool IsSameEntryRespelled(const std::string& oldPath, const std::string& newPath,
                          const struct stat& oldInfo, const struct stat& newInfo)
{
    return LastName(oldPath) != LastName(newPath) && oldInfo.st_dev == newInfo.st_dev &&
        oldInfo.st_ino == newInfo.st_ino && newInfo.st_nlink == 1;
}

RenameResult RenameOnDiskFrom(RenameStrategy first, const std::string& oldPath,
                              const std::string& newPath, const RenameCalls& calls)
{
    // The system would take the path only up to its NUL and rename to another name.
    if (HoldsNul(oldPath) || HoldsNul(newPath))
        return Refused(EINVAL);
    Attempt attempt = RenameBy(first, calls, oldPath, newPath);
    if (attempt.MeansMissing && first == RenameStrategy::NoReplaceFlag)
        attempt = LinkThenUnlink(calls, oldPath, newPath);
    if (attempt.MeansMissing)
        attempt = ReserveThenRename(calls, oldPath, newPath);
    if (attempt.Error == EEXIST)
        attempt = RenameRespelled(calls, oldPath, newPath);
    if (attempt.Error != 0)
        return Refused(attempt.Error);
    return {true, {}};
}

RenameResult RenameOnDisk(const std::string& oldPath, const std::string& newPath)
{
    return RenameOnDiskFrom(RenameStrategy::NoReplaceFlag, oldPath, newPath, SystemRenameCalls());
}

}  // namespace tallywise
