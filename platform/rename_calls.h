#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>

namespace tallywise {

// The system calls RenameOnDisk makes on POSIX, gathered in one table so that a test can
// make any of them answer a chosen error. Each behaves as the call it is named after;
// paths are taken from the current folder.
struct RenameCalls {
    std::function<int(const char* oldPath, const char* newPath, unsigned flags)> renameat2;
    std::function<int(const char* oldPath, const char* newPath)> rename;
    std::function<int(const char* oldPath, const char* newPath)> link;
    std::function<int(const char* path)> unlink;
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<int(int fd)> close;
    std::function<int(int fd, struct stat* info)> fstat;
    std::function<int(const char* path, struct stat* info)> stat;
    std::function<int(const char* path, struct stat* info)> lstat;
    // faccessat with AT_EACCESS: judged by the effective user, as the calls above are.
    std::function<int(const char* path, int mode)> access;
};

// The system's own calls, the ones RenameOnDisk makes.
const RenameCalls& SystemRenameCalls();

}  // namespace tallywise
