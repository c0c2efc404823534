#include "platform/file_identity.h"

#include "platform/open_folder_within.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

namespace tallywise {

std::optional<FileIdentity> IdentityAt(const std::string& path)
{
    struct statx info;
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &info) != 0)
        return std::nullopt;
    FileIdentity identity{(static_cast<std::uint64_t>(info.stx_dev_major) << 32) |
                              info.stx_dev_minor,
                          info.stx_ino, 0, 0};
    if (info.stx_mask & STATX_BTIME)
        identity.Birth =
            static_cast<std::uint64_t>(info.stx_btime.tv_sec) * 1000000000 + info.stx_btime.tv_nsec;
    // Only a regular file is opened for its generation: a link would be followed, and a
    // device or FIFO opened would act.
    if (S_ISREG(info.stx_mode)) {
        const FileDescriptor file(
            ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        int generation = 0;
        if (file.Valid() && ::ioctl(file.Get(), FS_IOC_GETVERSION, &generation) == 0)
            identity.Generation = static_cast<unsigned>(generation);
    }
    return identity;
}

}  // namespace tallywise
