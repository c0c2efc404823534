#include "platform/rename_calls.h"
#include "platform/rename_on_disk.h"
#include "platform/rename_strategies.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallywise {
namespace {

// Errors by which a file system says it lacks a means, as opposed to refusing this rename.
bool MeansUnsupported(int error)
{
    return error == EINVAL || error == EPERM || error == ENOTSUP || error == EOPNOTSUPP ||
        error == ENOSYS;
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

// link() never replaces and refuses folders, so it is safe for any old path. It must not
// end with both names, so it starts only where the old name may go; should unlink still
// refuse (the folder changed meanwhile), the new link goes again.
RenameResult RenameWithLink(const RenameCalls& calls, const std::string& oldPath,
                            const std::string& newPath)
{
    if (calls.unlink(oldPath.c_str()) == 0)
        return {true, {}};
    const int error = errno;
    calls.unlink(newPath.c_str());
    return Refused(error);
}

RenameResult CheckedRename(const RenameCalls& calls, const std::string& oldPath,
                           const std::string& newPath)
{
    struct stat target;
    if (calls.lstat(newPath.c_str(), &target) == 0)
        return Refused(EEXIST);
    if (errno != ENOENT)
        return Refused(errno);
    if (calls.rename(oldPath.c_str(), newPath.c_str()) != 0)
        return Refused(errno);
    return {true, {}};
}

}  // namespace

RenameResult RenameOnDiskFrom(RenameStrategy first, const std::string& oldPath,
                              const std::string& newPath)
{
    // The system would take the path only up to its NUL and rename to another name.
    if (HoldsNul(oldPath) || HoldsNul(newPath))
        return Refused(EINVAL);
    const RenameCalls& calls = ActiveRenameCalls();
    if (first == RenameStrategy::NoReplaceFlag) {
        if (calls.renameat2(oldPath.c_str(), newPath.c_str(), RENAME_NOREPLACE) == 0)
            return {true, {}};
        if (errno != EINVAL && errno != ENOSYS)
            return Refused(errno);
        first = RenameStrategy::LinkThenUnlink;
    }
    if (first == RenameStrategy::LinkThenUnlink) {
        if (const int refusal = RemovalRefusal(calls, oldPath))
            return Refused(refusal);
        if (calls.link(oldPath.c_str(), newPath.c_str()) == 0)
            return RenameWithLink(calls, oldPath, newPath);
        if (!MeansUnsupported(errno))
            return Refused(errno);
    }
    return CheckedRename(calls, oldPath, newPath);
}

RenameResult RenameOnDisk(const std::string& oldPath, const std::string& newPath)
{
    return RenameOnDiskFrom(RenameStrategy::NoReplaceFlag, oldPath, newPath);
}

}  // namespace tallywise
