#include "platform/atomic_renames_posix.h"
#include "platform/held_folder.h"
#include "platform/open_folder_within.h"
#include "platform/rename_calls.h"
#include "platform/rename_checks_posix.h"
#include "platform/rename_on_disk.h"
#include "platform/rename_strategies.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace tallywise {
namespace {

// What one way of renaming answered: Error 0 when it renamed. MeansMissing: the file
// system lacks what this way uses (as opposed to refusing this rename), so the next way
// may try.
struct Attempt {
    int Error = 0;
    bool MeansMissing = false;
};

Attempt Failed(int error, bool meansMissing = false)
{
    return {error, meansMissing};
}

// An entry's name within the folder that an open descriptor stands for.
struct Place {
    int Folder;
    const char* Name;
};

// 0 when this process may take the name at place away, otherwise the error unlink would
// answer. Removing a name takes write and search access to its folder and neither it nor
// the file flagged to stay; in a folder with the sticky bit it also takes owning the file
// or the folder, unless one is root.
int RemovalRefusal(const RenameCalls& calls, Place place)
{
    if (calls.faccessat(place.Folder, W_OK | X_OK) != 0)
        return errno;
    struct statx folderInfo;
    struct statx fileInfo;
    if (calls.statx(place.Folder, "", STATX_MODE | STATX_UID, &folderInfo) != 0 ||
        calls.statx(place.Folder, place.Name, STATX_UID, &fileInfo) != 0)
        return errno;
    if (const int refusal = FlagRefusal(folderInfo.stx_attributes, fileInfo.stx_attributes))
        return refusal;
    return StickyRefusal(folderInfo.stx_mode, folderInfo.stx_uid, geteuid(),
                         [&] { return std::optional<uid_t>(fileInfo.stx_uid); });
}

// The statx attributes of the entry name in folder ("" the folder itself); none where they
// cannot be read.
std::uint64_t AttributesOf(const RenameCalls& calls, int folder, const char* name)
{
    struct statx info;
    return calls.statx(folder, name, 0, &info) == 0 ? info.stx_attributes : 0;
}

// The errors with which a file system says it lacks the no-replace flag, and hard links.
bool LacksFlag(int error)
{
    return error == EINVAL || error == ENOSYS;
}

bool LacksLinks(int error)
{
    return error == EPERM || error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP ||
        error == ENOSYS;
}

Attempt RenameWithFlag(const RenameCalls& calls, Place from, Place to)
{
    if (calls.renameat2(from.Folder, from.Name, to.Folder, to.Name, RENAME_NOREPLACE) == 0)
        return {};
    return Failed(errno, LacksFlag(errno));
}

// link() never replaces and refuses folders, so it is safe for any old name. It must not
// end with both names, so it starts only where the old name may go; should unlink still
// refuse (the folder changed meanwhile), the new link goes again.
Attempt LinkThenUnlink(const RenameCalls& calls, Place from, Place to)
{
    if (const int refusal = RemovalRefusal(calls, from))
        return Failed(refusal);
    if (calls.linkat(from.Folder, from.Name, to.Folder, to.Name) != 0) {
        const int error = errno;
        return Failed(error, LacksLinks(error));
    }
    if (calls.unlinkat(from.Folder, from.Name) == 0)
        return {};
    const int error = errno;
    calls.unlinkat(to.Folder, to.Name);
    return Failed(error);
}

// Where neither the no-replace flag nor links exist (FAT and exFAT through FUSE, some
// network file systems), the new name is first created with O_EXCL: from then on no
// other program can create it, and the rename replaces only this empty reservation. The
// reservation has no permissions, so that a program that opens the name without O_EXCL
// is refused too, where the file system enforces permissions. When the rename fails, the
// reservation goes again, but only if it is still the file we created.
//
// What remains open:
// - A program that writes the name without asking for a new file (root, or where
//   permissions are not enforced, as on FAT) between our open and our rename writes into
//   the reservation, and our rename then replaces what it wrote; a program that renames
//   its own file over the name in that moment loses it the same way. Only creators that
//   refuse an existing name (O_EXCL, link, mkdir, the no-replace flag) are fully safe.
// - Between checking that the reservation is still ours and removing it after a failed
//   rename, another program could replace it and we would remove its file.
// - Whether the rename over the reservation is itself atomic is the file system's affair,
//   and on a network share it is not: smbnetfs renames through libsmbclient, whose rename
//   onto a taken name removes it and renames again, and Samba's own no-replace rename
//   looks for the name before it renames, so a program creating the name on the server in
//   between loses its file (measured: bench/volume_race_bench.cpp). A plain rename after a
//   check would be worse there: libsmbclient would remove a file made since the check.
//   RenamesRefuseAtomically tells such a folder. A crash between our open and our rename
//   leaves the empty reservation behind.
//
// A rename over our own reservation fails with EEXIST only where the file system freed the
// name and another program took it before the rename (libsmbclient does so): the name is
// that program's then, also where a FUSE daemon gives its file the reservation's node.
Attempt ReserveThenRename(const RenameCalls& calls, Place from, Place to)
{
    // A reservation in a folder that only grows could not go again, and the rename could
    // neither take the old name away where flags keep it nor replace the reservation there.
    if (FlagRefusal(AttributesOf(calls, from.Folder, "") | AttributesOf(calls, to.Folder, ""),
                    AttributesOf(calls, from.Folder, from.Name)))
        return Failed(EPERM);
    const int fd =
        calls.openat(to.Folder, to.Name, O_CREAT | O_EXCL | O_NOFOLLOW | O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0)
        return Failed(errno);
    struct stat reservation;
    const bool known = calls.fstat(fd, &reservation) == 0;
    calls.close(fd);
    if (calls.renameat(from.Folder, from.Name, to.Folder, to.Name) == 0)
        return {};
    const int error = errno;
    struct stat there;
    if (known && error != EEXIST && calls.fstatat(to.Folder, to.Name, &there) == 0 &&
        there.st_dev == reservation.st_dev && there.st_ino == reservation.st_ino)
        calls.unlinkat(to.Folder, to.Name);
    return Failed(error);
}

// A rename found the new name taken: when it is the entry at the old name spelled otherwise
// (a case-only change on a case-insensitive volume), a plain rename changes its spelling and
// cannot replace anything else.
Attempt RenameRespelled(const RenameCalls& calls, Place from, Place to)
{
    struct stat oldInfo;
    struct stat newInfo;
    if (calls.fstatat(from.Folder, from.Name, &oldInfo) != 0 ||
        calls.fstatat(to.Folder, to.Name, &newInfo) != 0 ||
        !IsSameEntryRespelled(from.Name, to.Name, oldInfo, newInfo))
        return Failed(EEXIST);
    if (calls.renameat(from.Folder, from.Name, to.Folder, to.Name) != 0)
        return Failed(errno);
    return {};
}

Attempt RenameBy(RenameStrategy way, const RenameCalls& calls, Place from, Place to)
{
    switch (way) {
    case RenameStrategy::NoReplaceFlag:
        return RenameWithFlag(calls, from, to);
    case RenameStrategy::LinkThenUnlink:
        return LinkThenUnlink(calls, from, to);
    case RenameStrategy::ReserveThenRename:
        break;
    }
    return ReserveThenRename(calls, from, to);
}

// A name as the system calls take it, NUL-terminated: a name of up to NAME_MAX bytes, as
// nearly every one is, in place, so that a rename allocates nothing.
class NameText {
public:
    explicit NameText(std::string_view name)
    {
        if (name.size() < sizeof m_inline) {
            name.copy(m_inline, name.size());
            m_inline[name.size()] = '\0';
            m_text = m_inline;
        } else {
            m_long.assign(name);
            m_text = m_long.c_str();
        }
    }
    NameText(const NameText&) = delete;
    NameText& operator=(const NameText&) = delete;

    const char* Get() const { return m_text; }

private:
    char m_inline[NAME_MAX + 1];
    std::string m_long;
    const char* m_text;
};

// The rename between two open folders by the strategies from first on, through calls.
RenameResult RenameBetween(RenameStrategy first, const RenameCalls& calls, int oldFolder,
                           std::string_view oldName, int newFolder, std::string_view newName)
{
    const NameText oldText(oldName);
    const NameText newText(newName);
    const Place from{oldFolder, oldText.Get()};
    const Place to{newFolder, newText.Get()};
    Attempt attempt = RenameBy(first, calls, from, to);
    if (attempt.MeansMissing && first == RenameStrategy::NoReplaceFlag)
        attempt = LinkThenUnlink(calls, from, to);
    if (attempt.MeansMissing)
        attempt = ReserveThenRename(calls, from, to);
    if (attempt.Error == EEXIST)
        attempt = RenameRespelled(calls, from, to);
    if (attempt.Error != 0)
        return Refused(attempt.Error);
    return {true, {}};
}

// RenameChecked's way on disk: the folders opened, and the rename made between them by the
// strategies from first on, through calls.
class OnDisk {
public:
    using Folder = FileDescriptor;

    OnDisk(RenameStrategy first, const RenameCalls& calls) : m_first(first), m_calls(calls) { }

    static Opened<FileDescriptor> Open(std::string_view path)
    {
        FileDescriptor folder = OpenFolder(std::string(path));
        const int error = folder.Valid() ? 0 : errno;
        return {std::move(folder), error};
    }
    static Opened<FileDescriptor> OpenWithin(const FileDescriptor& folder,
                                             std::string_view relative)
    {
        FileDescriptor within = OpenFolderWithin(folder.Get(), std::string(relative));
        const int error = within.Valid() ? 0 : errno;
        return {std::move(within), error};
    }

    RenameResult Rename(const FileDescriptor& oldFolder, std::string_view oldName,
                        const FileDescriptor& newFolder, std::string_view newName) const
    {
        return RenameBetween(m_first, m_calls, oldFolder.Get(), oldName, newFolder.Get(), newName);
    }

private:
    RenameStrategy m_first;
    const RenameCalls& m_calls;
};

// A folder of a rename within the held folder: the held one itself, whose descriptor is
// only borrowed, or one below it, opened for the rename and closed after it.
class HeldOrBelow {
public:
    HeldOrBelow() = default;
    explicit HeldOrBelow(int held) : m_fd(held) { }
    explicit HeldOrBelow(FileDescriptor below) : m_below(std::move(below)), m_fd(m_below.Get()) { }

    int Get() const { return m_fd; }

private:
    FileDescriptor m_below;
    int m_fd = -1;
};

// The disk within a held folder: the folder is the one held, never opened by its path, and
// its descriptor serves every rename in it as it is, with no copy made and closed each time.
class InHeldFolder {
public:
    using Folder = HeldOrBelow;

    InHeldFolder(const HeldFolder& held, RenameStrategy first, const RenameCalls& calls)
        : m_held(held), m_first(first), m_calls(calls)
    {
    }

    Opened<HeldOrBelow> Open(std::string_view path) const
    {
        if (path != m_held.Prefix())
            return {HeldOrBelow(), EXDEV};
        return {HeldOrBelow(static_cast<int>(m_held.Native())), 0};
    }
    static Opened<HeldOrBelow> OpenWithin(const HeldOrBelow& folder, std::string_view relative)
    {
        // An empty part ("a//b") stays where it is, as OpenFolderWithin takes it.
        if (relative.find_first_not_of('/') == std::string_view::npos)
            return {HeldOrBelow(folder.Get()), 0};
        FileDescriptor within = OpenFolderWithin(folder.Get(), std::string(relative));
        const int error = within.Valid() ? 0 : errno;
        return {HeldOrBelow(std::move(within)), error};
    }

    RenameResult Rename(const HeldOrBelow& oldFolder, std::string_view oldName,
                        const HeldOrBelow& newFolder, std::string_view newName) const
    {
        return RenameBetween(m_first, m_calls, oldFolder.Get(), oldName, newFolder.Get(), newName);
    }

private:
    const HeldFolder& m_held;
    RenameStrategy m_first;
    const RenameCalls& m_calls;
};

// A name for a probe of RenamesRefuseAtomically, hidden and this process's own.
std::string ProbeName(int attempt)
{
    return ".tallywise-probe-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
}

}  // namespace

bool RenamesRefuseAtomically(int folder)
{
    const RenameCalls& calls = SystemRenameCalls();
    std::string probe;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
        probe = ProbeName(attempt);
        fd = calls.openat(folder, probe.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return true;
    }
    if (fd < 0)
        return true;
    calls.close(fd);
    bool atomic = true;
    for (int attempt = 8; attempt < 16; ++attempt) {
        const std::string other = ProbeName(attempt);
        if (calls.renameat2(folder, probe.c_str(), folder, other.c_str(), RENAME_NOREPLACE) == 0) {
            probe = other;
            break;
        }
        if (errno == EEXIST)
            continue;
        if (!LacksFlag(errno))
            break;
        if (calls.linkat(folder, probe.c_str(), folder, other.c_str()) == 0) {
            calls.unlinkat(folder, other.c_str());
            break;
        }
        if (errno == EEXIST)
            continue;
        atomic = !LacksLinks(errno);
        break;
    }
    calls.unlinkat(folder, probe.c_str());
    return atomic;
}

bool IsSameEntryRespelled(const std::string& oldPath, const std::string& newPath,
                          const struct stat& oldInfo, const struct stat& newInfo)
{
    return NameAfterLastSeparator(oldPath, PosixPathStyle()) !=
        NameAfterLastSeparator(newPath, PosixPathStyle()) &&
        oldInfo.st_dev == newInfo.st_dev && oldInfo.st_ino == newInfo.st_ino &&
        newInfo.st_nlink == 1;
}

RenameResult RenameOnDiskFrom(RenameStrategy first, const std::string& oldPath,
                              const std::string& newPath, const RenameCalls& calls)
{
    OnDisk disk(first, calls);
    return RenameChecked(disk, FolderThroughLastSeparator(oldPath, PosixPathStyle()), oldPath,
                         newPath);
}

RenameResult RenameOnDisk(const std::string& oldPath, const std::string& newPath)
{
    return RenameOnDiskFrom(RenameStrategy::NoReplaceFlag, oldPath, newPath, SystemRenameCalls());
}

RenameResult RenameOnDiskWithin(const std::string& folder, const std::string& oldPath,
                                const std::string& newPath)
{
    OnDisk disk(RenameStrategy::NoReplaceFlag, SystemRenameCalls());
    return RenameChecked(disk, folder, oldPath, newPath);
}

RenameResult RenameInHeldFolder(const HeldFolder& folder, const std::string& oldPath,
                                const std::string& newPath)
{
    InHeldFolder disk(folder, RenameStrategy::NoReplaceFlag, SystemRenameCalls());
    return RenameChecked(disk, folder.Prefix(), oldPath, newPath);
}

bool RenamesInHeldFolderRefuseTakenNames(const HeldFolder& folder)
{
    return RenamesRefuseAtomically(static_cast<int>(folder.Native()));
}

}  // namespace tallywise
