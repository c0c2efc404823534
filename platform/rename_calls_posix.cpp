#include "platform/rename_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace tallywise {

const RenameCalls& SystemRenameCalls()
{
    static const RenameCalls calls = {
        [](const char* oldPath, const char* newPath, unsigned flags) {
            return ::renameat2(AT_FDCWD, oldPath, AT_FDCWD, newPath, flags);
        },
        [](const char* oldPath, const char* newPath) { return ::rename(oldPath, newPath); },
        [](const char* oldPath, const char* newPath) { return ::link(oldPath, newPath); },
        [](const char* path) { return ::unlink(path); },
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd) { return ::close(fd); },
        [](int fd, struct stat* info) { return ::fstat(fd, info); },
        [](const char* path, struct stat* info) { return ::stat(path, info); },
        [](const char* path, struct stat* info) { return ::lstat(path, info); },
        [](const char* path, int mode) { return ::faccessat(AT_FDCWD, path, mode, AT_EACCESS); },
    };
    return calls;
}

}  // namespace tallywise
