#include "platform/file_identity_posix.h"

#include "platform/held_folder.h"
#include "platform/open_folder_within.h"
#include "platform/path_style.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstddef>
#include <new>
#include <string>

namespace tallywise {
namespace {

// FNV-1a, 64 bits.
class Digest {
public:
    void Mix(const unsigned char* bytes, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            m_value ^= bytes[i];
            m_value *= 1099511628211ULL;
        }
    }
    template <typename Number> void MixNumber(Number number)
    {
        for (std::size_t i = 0; i < sizeof number; ++i)
            Mix(reinterpret_cast<const unsigned char*>(&number) + i, 1);
    }
    std::uint64_t Value() const { return m_value; }

private:
    std::uint64_t m_value = 14695981039346656037ULL;
};

// The handle's type and bytes: a handle may be longer than the identity keeps.
std::uint64_t HandleDigest(const file_handle& handle, const unsigned char* bytes)
{
    Digest digest;
    digest.MixNumber(static_cast<std::uint32_t>(handle.handle_type));
    digest.Mix(bytes, handle.handle_bytes);
    return digest.Value();
}

// The types of FUSE's handles (the node and its generation, with or without the parent's);
// XFS uses the same two for its 64-bit inodes.
bool MayBeFuseHandle(int type)
{
    return type == 0x81 || type == 0x82;
}

std::uint64_t Nanoseconds(const statx_timestamp& time)
{
    return static_cast<std::uint64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

std::uint64_t DeviceOf(const struct statx& info)
{
    return (static_cast<std::uint64_t>(info.stx_dev_major) << 32) | info.stx_dev_minor;
}

std::optional<FileIdentity> NodeIdentity(const struct statx& info)
{
    FileIdentity identity{DeviceOf(info), info.stx_ino, 0};
    if (info.stx_mask & STATX_BTIME)
        identity.Birth = Nanoseconds(info.stx_btime);
    return identity;
}

constexpr unsigned kWanted = STATX_BASIC_STATS | STATX_BTIME;

// What a FUSE daemon shows of the file that file (an O_PATH descriptor) stands for, asked
// of the daemon, not of the kernel's cache. A regular file is opened for reading (the same
// file, through /proc, not its name again), so that sshfs asks the server too, not its own
// cache.
std::optional<FileIdentity> FuseIdentity(const FileDescriptor& file)
{
    struct statx info;
    if (::statx(file.Get(), "", AT_EMPTY_PATH, STATX_TYPE, &info) != 0)
        return std::nullopt;
    const FileDescriptor opened(
        S_ISREG(info.stx_mode) ? ::open(("/proc/self/fd/" + std::to_string(file.Get())).c_str(),
                                        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
                               : -1);
    const int asked = opened.Get() >= 0 ? opened.Get() : file.Get();
    if (::statx(asked, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, kWanted, &info) != 0)
        return std::nullopt;
    std::optional<FileIdentity> identity = NodeIdentity(info);
    Digest attributes;
    attributes.MixNumber(info.stx_size);
    attributes.MixNumber(info.stx_mode);
    attributes.MixNumber(info.stx_uid);
    attributes.MixNumber(info.stx_gid);
    attributes.MixNumber(info.stx_nlink);
    attributes.MixNumber(Nanoseconds(info.stx_mtime));
    attributes.MixNumber(Nanoseconds(info.stx_ctime));
    identity->Attributes = attributes.Value();
    return identity;
}

// The identity of name in folder where its handle may not tell it, or it has none.
std::optional<FileIdentity> IdentityWithoutHandle(int folder, const char* name,
                                                  std::optional<FileIdentity> byHandle)
{
    const FileDescriptor file(::openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (file.Get() < 0)
        return std::nullopt;
    struct statfs volume;
    if (::fstatfs(file.Get(), &volume) == 0 && volume.f_type == FUSE_SUPER_MAGIC)
        return FuseIdentity(file);
    if (byHandle)
        return byHandle;
    struct statx info;
    if (::statx(file.Get(), "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &info) != 0)
        return std::nullopt;
    return NodeIdentity(info);
}

// One call, no open, where the handle cannot be FUSE's: an Apply takes the identity of
// every file it renames.
std::optional<FileIdentity> IdentityOfName(int folder, const char* name)
{
    alignas(file_handle) unsigned char buffer[sizeof(file_handle) + MAX_HANDLE_SZ];
    auto* handle = new (buffer) file_handle;
    handle->handle_bytes = MAX_HANDLE_SZ;
    int mount = 0;
    if (::name_to_handle_at(folder, name, handle, &mount, 0) == 0) {
        const FileIdentity identity{static_cast<std::uint32_t>(mount),
                                    HandleDigest(*handle, buffer + offsetof(file_handle, f_handle)),
                                    0};
        if (!MayBeFuseHandle(handle->handle_type))
            return identity;
        return IdentityWithoutHandle(folder, name, identity);
    }
    // A file system without handles (FAT, FUSE on kernels that give it none), or a sandbox
    // that forbids the call.
    return IdentityWithoutHandle(folder, name, std::nullopt);
}

}  // namespace

std::optional<FileIdentity> IdentityInFolder(int folder, const std::string& name)
{
    return IdentityOfName(folder, name.c_str());
}

std::optional<FileIdentity> IdentityAt(const std::string& path)
{
    return IdentityInFolder(AT_FDCWD, path);
}

std::optional<FileIdentity> IdentityInHeldFolder(const HeldFolder& folder, const std::string& path)
{
    if (!path.starts_with(folder.Prefix()))
        return std::nullopt;
    const std::string_view below = std::string_view(path).substr(folder.Prefix().size());
    // The name ends the path, so it is read in place, not copied.
    const char* name =
        path.c_str() + path.size() - NameAfterLastSeparator(below, PosixPathStyle()).size();
    const std::string_view folderBelow = FolderThroughLastSeparator(below, PosixPathStyle());
    if (folderBelow.empty())
        return IdentityOfName(static_cast<int>(folder.Native()), name);
    const FileDescriptor within =
        OpenFolderWithin(static_cast<int>(folder.Native()), std::string(folderBelow));
    if (!within.Valid())
        return std::nullopt;
    return IdentityOfName(within.Get(), name);
}

}  // namespace tallywise
