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

RenameResult RenameWithLink(const RenameCalls& calls, const std::string& oldPath,
                            const std::string& newPath)
{
    if (calls.unlink(oldPath.c_str()) == 0)
        return {true, {}};
    const int error = errno;
    // The old name could not go: take the new link away so that nothing has changed.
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
        // link() never replaces and refuses folders, so it is safe for any old path.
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
