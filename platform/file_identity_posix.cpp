#include "platform/file_identity.h"

#include "platform/held_folder.h"
#include "platform/open_folder_within.h"
#include "platform/path_style.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstddef>
#include <new>

namespace tallywise {
namespace {

// FNV-1a over the handle's type and bytes: a handle may be longer than the identity keeps.
std::uint64_t Digest(const file_handle& handle, const unsigned char* bytes)
{
    std::uint64_t digest = 14695981039346656037ULL;
    const auto mix = [&digest](unsigned char byte) {
        digest ^= byte;
        digest *= 1099511628211ULL;
    };
    for (std::size_t i = 0; i < sizeof handle.handle_type; ++i)
        mix(static_cast<unsigned char>(static_cast<unsigned>(handle.handle_type) >> (8 * i)));
    for (unsigned i = 0; i < handle.handle_bytes; ++i)
        mix(bytes[i]);
    return digest;
}

// One call, no open: an Apply takes the identity of every file it renames.
std::optional<FileIdentity> IdentityIn(int folder, const char* name)
{
    alignas(file_handle) unsigned char buffer[sizeof(file_handle) + MAX_HANDLE_SZ];
    auto* handle = new (buffer) file_handle;
    handle->handle_bytes = MAX_HANDLE_SZ;
    int mount = 0;
    if (::name_to_handle_at(folder, name, handle, &mount, 0) == 0)
        return FileIdentity{static_cast<std::uint32_t>(mount),
                            Digest(*handle, buffer + offsetof(file_handle, f_handle)), 0};

    // A file system without handles (FAT, many FUSE ones), or a sandbox that forbids the
    // call.
    struct statx info;
    if (::statx(folder, name, AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &info) != 0)
        return std::nullopt;
    FileIdentity identity{(static_cast<std::uint64_t>(info.stx_dev_major) << 32) |
                              info.stx_dev_minor,
                          info.stx_ino, 0};
    if (info.stx_mask & STATX_BTIME)
        identity.Birth =
            static_cast<std::uint64_t>(info.stx_btime.tv_sec) * 1000000000 + info.stx_btime.tv_nsec;
    return identity;
}

}  // namespace

std::optional<FileIdentity> IdentityAt(const std::string& path)
{
    return IdentityIn(AT_FDCWD, path.c_str());
}

std::optional<FileIdentity> IdentityInHeldFolder(const HeldFolder& folder, const std::string& path)
{
    if (!path.starts_with(folder.Prefix()))
        return std::nullopt;
    const std::string_view below = std::string_view(path).substr(folder.Prefix().size());
    const std::string name(NameAfterLastSeparator(below, PosixPathStyle()));
    const std::string_view folderBelow = FolderThroughLastSeparator(below, PosixPathStyle());
    if (folderBelow.empty())
        return IdentityIn(static_cast<int>(folder.Native()), name.c_str());
    const FileDescriptor held(::fcntl(static_cast<int>(folder.Native()), F_DUPFD_CLOEXEC, 0));
    const FileDescriptor within = OpenFolderWithin(held, std::string(folderBelow));
    if (!within.Valid())
        return std::nullopt;
    return IdentityIn(within.Get(), name.c_str());
}

}  // namespace tallywise
