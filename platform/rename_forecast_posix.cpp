#include "platform/rename_forecast.h"

#include "platform/open_folder_within.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

namespace tallywise {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

RenameResult Refused(int error)
{
    return {false, std::strerror(error)};
}

// One folder as the run would leave it. A folder that may be searched but not read has no
// list: its names are looked up one by one, and what the run did to them remembered.
class FolderNames {
public:
    explicit FolderNames(FileDescriptor folder) : m_folder(std::move(folder))
    {
        ::fstat(m_folder.Get(), &m_info);
        struct statvfs fileSystem;
        m_readOnly =
            ::fstatvfs(m_folder.Get(), &fileSystem) == 0 && (fileSystem.f_flag & ST_RDONLY);
        m_nameMax = ::fpathconf(m_folder.Get(), _PC_NAME_MAX);
        const int readable = ::openat(m_folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const std::unique_ptr<DIR, DirCloser> dir(readable < 0 ? nullptr : ::fdopendir(readable));
        if (!dir) {
            if (readable >= 0)
                ::close(readable);
            return;
        }
        while (const dirent* entry = ::readdir(dir.get())) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..")
                m_names.emplace(name, true);
        }
        m_listed = true;
    }

    const FileDescriptor& Folder() const { return m_folder; }
    const struct stat& Info() const { return m_info; }
    bool ReadOnly() const { return m_readOnly; }
    bool TooLong(const std::string& name) const
    {
        return m_nameMax > 0 && name.size() > static_cast<std::size_t>(m_nameMax);
    }

    bool Holds(const std::string& name) const
    {
        const auto known = m_names.find(name);
        if (known != m_names.end())
            return known->second;
        struct stat info;
        return !m_listed &&
            ::fstatat(m_folder.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    }
    void Take(const std::string& name) { m_names[name] = false; }
    void Give(const std::string& name) { m_names[name] = true; }

    // 0 when this process may make and take away names here, otherwise the error the
    // system would answer: write and search access, and in a folder with the sticky bit the
    // file or the folder owned, unless one is root.
    int ChangeRefusal(const std::string& name) const
    {
        if (::faccessat(m_folder.Get(), ".", W_OK | X_OK, AT_EACCESS) != 0)
            return errno;
        const uid_t user = ::geteuid();
        if (name.empty() || !(m_info.st_mode & S_ISVTX) || user == 0 || user == m_info.st_uid)
            return 0;
        struct stat file;
        if (::fstatat(m_folder.Get(), name.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0)
            return 0;
        return user == file.st_uid ? 0 : EPERM;
    }

private:
    FileDescriptor m_folder;
    struct stat m_info { };
    bool m_readOnly = false;
    long m_nameMax = -1;
    bool m_listed = false;
    std::unordered_map<std::string, bool> m_names;  // name: whether it is there now
};

using FolderKey = std::pair<dev_t, ino_t>;

}  // namespace

struct RenameForecast::State {
    std::map<FolderKey, FolderNames> Folders;
    // How each spelling of a folder opened: its folder, or the error it gave.
    std::map<std::string, std::pair<FolderNames*, int>> Sources;
    std::map<std::pair<std::string, std::string>, std::pair<FolderNames*, int>> Targets;

    FolderNames* Known(FileDescriptor opened)
    {
        struct stat info;
        if (::fstat(opened.Get(), &info) != 0)
            return nullptr;
        const FolderKey key{info.st_dev, info.st_ino};
        auto found = Folders.find(key);
        if (found == Folders.end())
            found = Folders.try_emplace(key, std::move(opened)).first;
        return &found->second;
    }

    std::pair<FolderNames*, int> Source(const std::string& prefix)
    {
        auto found = Sources.find(prefix);
        if (found == Sources.end()) {
            FileDescriptor opened = OpenFolder(prefix.empty() ? "." : prefix);
            const int error = errno;
            FolderNames* folder = opened.Valid() ? Known(std::move(opened)) : nullptr;
            found = Sources.emplace(prefix, std::pair(folder, folder ? 0 : error)).first;
        }
        return found->second;
    }

    std::pair<FolderNames*, int> Target(const std::string& prefix, const std::string& below,
                                        const FolderNames& from)
    {
        const auto key = std::pair(prefix, below);
        auto found = Targets.find(key);
        if (found == Targets.end()) {
            FileDescriptor opened = OpenFolderWithin(from.Folder(), below);
            const int error = errno;
            FolderNames* folder = opened.Valid() ? Known(std::move(opened)) : nullptr;
            found = Targets.emplace(key, std::pair(folder, folder ? 0 : error)).first;
        }
        return found->second;
    }
};

RenameForecast::RenameForecast() : m_state(std::make_shared<State>())
{
}

// The checks of RenameOnDisk and of the rename it makes, in their order.
RenameResult RenameForecast::operator()(const std::string& oldPath, const std::string& newPath)
{
    if (oldPath.find('\0') != std::string::npos || newPath.find('\0') != std::string::npos)
        return Refused(EINVAL);
    const std::size_t slash = oldPath.rfind('/');
    const std::string prefix = slash == std::string::npos ? "" : oldPath.substr(0, slash + 1);
    if (!newPath.starts_with(prefix))
        return {false, kOutsideTheFolder};
    const std::string newBelow = newPath.substr(prefix.size());
    const std::size_t newSlash = newBelow.rfind('/');
    const std::string below = newSlash == std::string::npos ? "" : newBelow.substr(0, newSlash + 1);
    const std::string oldName = oldPath.substr(prefix.size());
    const std::string newName = newBelow.substr(below.size());

    const auto [from, fromError] = m_state->Source(prefix);
    if (!from)
        return Refused(fromError);
    const auto [to, toError] = m_state->Target(prefix, below, *from);
    if (!to)
        return toError == EXDEV ? RenameResult{false, kOutsideTheFolder} : Refused(toError);

    // As the kernel's rename takes them: the names' form and the file systems first, then
    // the new name's length, the old name, whether the new one is taken, and the rights to
    // change both folders.
    if (newName.empty())
        return Refused(ENOENT);
    if (from->Info().st_dev != to->Info().st_dev)
        return Refused(EXDEV);
    if (newName == "." || newName == "..")
        return Refused(EEXIST);
    if (from->ReadOnly())
        return Refused(EROFS);
    if (to->TooLong(newName))
        return Refused(ENAMETOOLONG);
    if (!from->Holds(oldName))
        return Refused(ENOENT);
    if (to->Holds(newName))
        return Refused(EEXIST);
    if (const int refusal = from->ChangeRefusal(oldName))
        return Refused(refusal);
    if (to != from) {
        if (const int refusal = to->ChangeRefusal({}))
            return Refused(refusal);
    }
    from->Take(oldName);
    to->Give(newName);
    return {true, {}};
}

}  // namespace tallywise
