#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>

#include <functional>

namespace tallywise {

// The system calls RenameOnDisk and RenameForecast make on POSIX, gathered in one table so
// that a test can make any of them answer a chosen error. Each behaves as the call it is
// named after; every name is taken within a folder that an open descriptor stands for, so
// no path is looked up twice and no link on the way is followed again.
struct RenameCalls {
    std::function<int(int oldFolder, const char* oldName, int newFolder, const char* newName,
                      unsigned flags)>
        renameat2;
    std::function<int(int oldFolder, const char* oldName, int newFolder, const char* newName)>
        renameat;
    // linkat without AT_SYMLINK_FOLLOW: a link is linked itself.
    std::function<int(int oldFolder, const char* oldName, int newFolder, const char* newName)>
        linkat;
    std::function<int(int folder, const char* name)> unlinkat;
    std::function<int(int folder, const char* name, int flags, mode_t mode)> openat;
    std::function<int(int fd)> close;
    std::function<int(int fd, struct stat* info)> fstat;
    // fstatat with AT_SYMLINK_NOFOLLOW: a link is described itself.
    std::function<int(int folder, const char* name, struct stat* info)> fstatat;
    // statx with AT_SYMLINK_NOFOLLOW; an empty name describes the folder itself.
    std::function<int(int folder, const char* name, unsigned mask, struct statx* info)> statx;
    // faccessat of the folder itself, with AT_EACCESS: judged by the effective user, as the
    // calls above are.
    std::function<int(int folder, int mode)> faccessat;
    // What the forecast reads of a folder: its names (a folder opened to be read, then read
    // and closed), its file system's flags, and the longest name it takes.
    std::function<DIR*(int fd)> fdopendir;
    std::function<dirent*(DIR* dir)> readdir;
    std::function<int(DIR* dir)> closedir;
    std::function<int(int fd, struct statvfs* info)> fstatvfs;
    std::function<long(int fd, int name)> fpathconf;
};

// The system's own calls, the ones RenameOnDisk and RenameForecast make.
const RenameCalls& SystemRenameCalls();

}  // namespace tallywise
