#include "platform/rename_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace tallywise {

const RenameCalls& SystemRenameCalls()
{
    static const RenameCalls calls = {
        [](int oldFolder, const char* oldName, int newFolder, const char* newName, unsigned flags) {
            return ::renameat2(oldFolder, oldName, newFolder, newName, flags);
        },
        [](int oldFolder, const char* oldName, int newFolder, const char* newName) {
            return ::renameat(oldFolder, oldName, newFolder, newName);
        },
        [](int oldFolder, const char* oldName, int newFolder, const char* newName) {
            return ::linkat(oldFolder, oldName, newFolder, newName, 0);
        },
        [](int folder, const char* name) { return ::unlinkat(folder, name, 0); },
        [](int folder, const char* name, int flags, mode_t mode) {
            return ::openat(folder, name, flags, mode);
        },
        [](int fd) { return ::close(fd); },
        [](int fd, struct stat* info) { return ::fstat(fd, info); },
        [](int folder, const char* name, struct stat* info) {
            return ::fstatat(folder, name, info, AT_SYMLINK_NOFOLLOW);
        },
        [](int folder, const char* name, unsigned mask, struct statx* info) {
            return ::statx(folder, name, AT_SYMLINK_NOFOLLOW | (*name ? 0 : AT_EMPTY_PATH), mask,
                           info);
        },
        [](int folder, int mode) { return ::faccessat(folder, ".", mode, AT_EACCESS); },
        [](int fd) { return ::fdopendir(fd); },
        [](DIR* dir) { return ::readdir(dir); },
        [](DIR* dir) { return ::closedir(dir); },
        [](int fd, struct statvfs* info) { return ::fstatvfs(fd, info); },
        [](int fd, int name) { return ::fpathconf(fd, name); },
    };
    return calls;
}

}  // namespace tallywise
