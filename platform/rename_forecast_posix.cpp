#include "platform/rename_forecast.h"

#include "platform/open_folder_within.h"
#include "platform/rename_strategies.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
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
// list: its names are looked up one by one, and what the run did to them remembered. In a
// folder that finds names without regard to case, names differing only in case are one.
class FolderNames {
public:
    explicit FolderNames(FileDescriptor folder) : m_folder(std::move(folder))
    {
        ::fstat(m_folder.Get(), &m_info);
        struct statvfs fileSystem;
        m_readOnly =
            ::fstatvfs(m_folder.Get(), &fileSystem) == 0 && (fileSystem.f_flag & ST_RDONLY);
        m_nameMax = ::fpathconf(m_folder.Get(), _PC_NAME_MAX);
        // The rights on the folder are the same for every name in it: asked once.
        m_searchRefusal = ::faccessat(m_folder.Get(), ".", X_OK, AT_EACCESS) == 0 ? 0 : errno;
        m_changeRefusal =
            ::faccessat(m_folder.Get(), ".", W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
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
        if (FindsNamesWithoutCase()) {
            m_foldsCase = true;
            std::unordered_map<std::string, bool> folded;
            for (const auto& [name, there] : m_names)
                folded.emplace(Key(name), there);
            m_names = std::move(folded);
        }
    }

    const FileDescriptor& Folder() const { return m_folder; }
    const struct stat& Info() const { return m_info; }
    bool ReadOnly() const { return m_readOnly; }
    bool TooLong(std::string_view name) const
    {
        return m_nameMax > 0 && name.size() > static_cast<std::size_t>(m_nameMax);
    }
    // 0 when names may be looked up here, otherwise the error the system would answer.
    int SearchRefusal() const { return m_searchRefusal; }

    bool Holds(std::string_view name) const
    {
        const auto known = m_names.find(Key(name));
        if (known != m_names.end())
            return known->second;
        struct stat info;
        return !m_listed &&
            ::fstatat(m_folder.Get(), m_key.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    }
    void Take(std::string_view name) { m_names.insert_or_assign(Key(name), false); }
    void Give(std::string_view name) { m_names.insert_or_assign(Key(name), true); }

    // Whether newName is oldName spelled in other case, one entry of a folder that finds
    // names without regard to case, which the rename respells in place (RenameOnDisk's own
    // test, on the entries as they are on disk).
    bool Respells(std::string_view oldName, std::string_view newName) const
    {
        if (!m_foldsCase || oldName == newName || Key(oldName) != Key(newName))
            return false;
        struct stat oldInfo;
        struct stat newInfo;
        const std::string oldPath(oldName);
        const std::string newPath(newName);
        return ::fstatat(m_folder.Get(), oldPath.c_str(), &oldInfo, AT_SYMLINK_NOFOLLOW) == 0 &&
            ::fstatat(m_folder.Get(), newPath.c_str(), &newInfo, AT_SYMLINK_NOFOLLOW) == 0 &&
            IsSameEntryRespelled(oldPath, newPath, oldInfo, newInfo);
    }

    // 0 when this process may make and take away names here, otherwise the error the
    // system would answer: write and search access, and in a folder with the sticky bit the
    // file or the folder owned, unless one is root.
    int ChangeRefusal(std::string_view name) const
    {
        if (m_changeRefusal != 0)
            return m_changeRefusal;
        const uid_t user = ::geteuid();
        if (name.empty() || !(m_info.st_mode & S_ISVTX) || user == 0 || user == m_info.st_uid)
            return 0;
        struct stat file;
        if (::fstatat(m_folder.Get(), std::string(name).c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0)
            return 0;
        return user == file.st_uid ? 0 : EPERM;
    }

private:
    // The name as the folder compares it, in a buffer kept for it so that a lookup copies
    // nothing new: folded to lower case where the folder finds names without regard to
    // case, ASCII letters only, as FAT's and exFAT's default mounts and Linux's
    // case-folding folders all fold those.
    const std::string& Key(std::string_view name) const
    {
        m_key.assign(name);
        if (m_foldsCase) {
            for (char& c : m_key) {
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return m_key;
    }

    // Whether the folder finds a listed name also in other case (FAT, exFAT, a case-folding
    // ext4 folder): asked once, of the first listed name with a letter whose other spelling
    // is not listed itself.
    bool FindsNamesWithoutCase() const
    {
        for (const auto& [name, there] : m_names) {
            std::string swapped = name;
            for (char& c : swapped) {
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
                else if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
            }
            if (swapped == name || m_names.contains(swapped))
                continue;
            struct stat info;
            return ::fstatat(m_folder.Get(), swapped.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
        }
        return false;
    }

    FileDescriptor m_folder;
    struct stat m_info { };
    bool m_readOnly = false;
    long m_nameMax = -1;
    int m_searchRefusal = 0;
    int m_changeRefusal = 0;
    bool m_listed = false;
    bool m_foldsCase = false;
    std::unordered_map<std::string, bool> m_names;  // Key of a name: whether it is there now
    mutable std::string m_key;
};

using FolderKey = std::pair<dev_t, ino_t>;

}  // namespace

struct RenameForecast::State {
    std::map<FolderKey, FolderNames> Folders;
    // How each spelling of a folder opened: its folder, or the error it gave.
    std::map<std::string, std::pair<FolderNames*, int>, std::less<>> Sources;
    // Each spelling of a source folder, then the folder part of the new names within it.
    std::map<std::string, std::map<std::string, std::pair<FolderNames*, int>, std::less<>>,
             std::less<>>
        Targets;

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

    std::pair<FolderNames*, int> Source(std::string_view prefix)
    {
        auto found = Sources.find(prefix);
        if (found == Sources.end()) {
            FileDescriptor opened = OpenFolder(prefix.empty() ? "." : std::string(prefix));
            const int error = errno;
            FolderNames* folder = opened.Valid() ? Known(std::move(opened)) : nullptr;
            found = Sources.emplace(prefix, std::pair(folder, folder ? 0 : error)).first;
        }
        return found->second;
    }

    std::pair<FolderNames*, int> Target(std::string_view prefix, std::string_view below,
                                        const FolderNames& from)
    {
        auto within = Targets.find(prefix);
        if (within == Targets.end())
            within = Targets.try_emplace(std::string(prefix)).first;
        auto found = within->second.find(below);
        if (found == within->second.end()) {
            FileDescriptor opened = OpenFolderWithin(from.Folder(), std::string(below));
            const int error = errno;
            FolderNames* folder = opened.Valid() ? Known(std::move(opened)) : nullptr;
            found =
                within->second.try_emplace(std::string(below), folder, folder ? 0 : error).first;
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
    const std::string_view prefix =
        std::string_view(oldPath).substr(0, slash == std::string::npos ? 0 : slash + 1);
    if (!newPath.starts_with(prefix))
        return {false, kOutsideTheFolder};
    const std::string_view newBelow = std::string_view(newPath).substr(prefix.size());
    const std::size_t newSlash = newBelow.rfind('/');
    const std::string_view below =
        newBelow.substr(0, newSlash == std::string::npos ? 0 : newSlash + 1);
    const std::string_view oldName = std::string_view(oldPath).substr(prefix.size());
    const std::string_view newName = newBelow.substr(below.size());

    const auto [from, fromError] = m_state->Source(prefix);
    if (!from)
        return Refused(fromError);
    const auto [to, toError] = m_state->Target(prefix, below, *from);
    if (!to)
        return toError == EXDEV ? RenameResult{false, kOutsideTheFolder} : Refused(toError);

    // As the kernel's rename takes them: the right to search both folders first, then the
    // names' form and the file systems, the new name's length, the old name, whether the
    // new one is taken, and the rights to change both folders.
    if (const int refusal = from->SearchRefusal())
        return Refused(refusal);
    if (const int refusal = to->SearchRefusal())
        return Refused(refusal);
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
    if (to->Holds(newName) && !(to == from && from->Respells(oldName, newName)))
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
