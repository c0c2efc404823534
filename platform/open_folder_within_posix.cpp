#include "platform/open_folder_within.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallywise {
namespace {

bool SameEntry(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// 0 when the folder open as inner is outer or lies below it: its ".." walked up to the root
// meets outer on the way. EXDEV when it lies elsewhere; the error met instead where the walk
// could not go on (a folder on the way that may not be searched), as a rename there would meet
// it too.
int PlaceOf(const FileDescriptor& inner, int outer)
{
    struct stat outerInfo;
    struct stat at;
    if (::fstat(outer, &outerInfo) != 0 || ::fstat(inner.Get(), &at) != 0)
        return errno;
    FileDescriptor walking = DuplicateOf(inner.Get());
    while (walking.Valid()) {
        if (SameEntry(at, outerInfo))
            return 0;
        FileDescriptor parent(::openat(walking.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat parentInfo;
        if (!parent.Valid() || ::fstat(parent.Get(), &parentInfo) != 0)
            return errno;
        if (SameEntry(parentInfo, at))
            return EXDEV;  // the root, whose ".." is itself
        walking = std::move(parent);
        at = parentInfo;
    }
    return errno;
}

}  // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

FileDescriptor::~FileDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileDescriptor OpenFolder(const std::string& path)
{
    return FileDescriptor(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

FileDescriptor DuplicateOf(int fd)
{
    return FileDescriptor(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
}

FileDescriptor OpenFolderWithin(int folder, const std::string& relative)
{
    // An empty part ("a//b", or a leading "/" after the folder's own) stays where it is, but
    // the system would take a leading "/" for the root.
    const std::size_t start = relative.find_first_not_of('/');
    if (start == std::string::npos)
        return DuplicateOf(folder);
    // The way is followed once, links and all, and judged by where it ended: the renames
    // then name entries in the folder so opened, so a link changed after this check changes
    // nothing.
    FileDescriptor opened(
        ::openat(folder, relative.c_str() + start, O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!opened.Valid())
        return opened;
    if (const int error = PlaceOf(opened, folder)) {
        errno = error;
        return FileDescriptor();
    }
    return opened;
}

}  // namespace tallywise
