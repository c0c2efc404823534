#include "platform/rename_forecast.h"

#include "platform/folder_names.h"
#include "platform/held_folder.h"
#include "platform/open_folder_within.h"
#include "platform/rename_calls.h"
#include "platform/rename_checks_posix.h"
#include "platform/rename_strategies.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tallywise {
namespace {

// ASCII letters only, as FAT's and exFAT's default mounts and Linux's case-folding folders
// all fold those.
void FoldAsciiCase(std::string& name)
{
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
}

std::string OtherCase(std::string_view name)
{
    std::string swapped(name);
    for (char& c : swapped) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return swapped;
}

// One folder a forecast has met: what the system would ask of it for any name in it (its
// rights, its file system, the longest name), asked once, and its names as the run would
// leave them. A folder that may be searched but not read has no list: its names are looked
// up one by one. In a folder that finds names without regard to case, names differing only
// in case are one.
class ForecastFolder {
public:
    ForecastFolder(const RenameCalls& calls, FileDescriptor folder, const struct stat& info)
        : m_calls(calls), m_folder(std::move(folder)), m_info(info), m_user(::geteuid())
    {
        struct statvfs fileSystem;
        m_readOnly =
            m_calls.fstatvfs(m_folder.Get(), &fileSystem) == 0 && (fileSystem.f_flag & ST_RDONLY);
        m_nameMax = m_calls.fpathconf(m_folder.Get(), _PC_NAME_MAX);
        m_searchRefusal = m_calls.faccessat(m_folder.Get(), X_OK) == 0 ? 0 : errno;
        m_changeRefusal = m_calls.faccessat(m_folder.Get(), W_OK | X_OK) == 0 ? 0 : errno;
        List();
    }

    const FileDescriptor& Descriptor() const { return m_folder; }
    const struct stat& Info() const { return m_info; }
    bool ReadOnly() const { return m_readOnly; }
    bool TooLong(std::string_view name) const
    {
        return m_nameMax > 0 && name.size() > static_cast<std::size_t>(m_nameMax);
    }
    // 0 when names may be looked up here, otherwise the error the system would answer.
    int SearchRefusal() const { return m_searchRefusal; }
    // 0 when this process may make names here, otherwise the error the system would
    // answer: it takes write and search access.
    int ChangeRefusal() const { return m_changeRefusal; }
    // 0 when this process may take name away, otherwise the error the system would answer:
    // the right to change the folder and the sticky bit's rule.
    int RemovalRefusal(std::string_view name) const
    {
        if (m_changeRefusal != 0)
            return m_changeRefusal;
        return StickyRefusal(m_info, m_user, [&]() -> std::optional<uid_t> {
            struct stat file;
            if (m_calls.fstatat(m_folder.Get(), std::string(name).c_str(), &file) != 0)
                return std::nullopt;
            return file.st_uid;
        });
    }

    bool Holds(std::string_view name) const
    {
        return m_names.Holds(name, [this](const std::string& key) {
            struct stat info;
            return m_calls.fstatat(m_folder.Get(), key.c_str(), &info) == 0;
        });
    }
    void Take(std::string_view name) { m_names.Take(name); }
    void Give(std::string_view name) { m_names.Give(name); }

    // Whether newName is oldName spelled in other case, one entry of a folder that finds
    // names without regard to case, which the rename respells in place (RenameOnDisk's own
    // test, on the entries as they are on disk).
    bool Respells(std::string_view oldName, std::string_view newName) const
    {
        if (!m_names.Folds() || oldName == newName || !m_names.SameKey(oldName, newName))
            return false;
        struct stat oldInfo;
        struct stat newInfo;
        const std::string oldPath(oldName);
        const std::string newPath(newName);
        return m_calls.fstatat(m_folder.Get(), oldPath.c_str(), &oldInfo) == 0 &&
            m_calls.fstatat(m_folder.Get(), newPath.c_str(), &newInfo) == 0 &&
            IsSameEntryRespelled(oldPath, newPath, oldInfo, newInfo);
    }

    // How each way from here to a folder below, as new names spell it, opened.
    std::map<std::string, Opened<ForecastFolder*>, std::less<>> Below;

private:
    struct DirCloser {
        const RenameCalls& Calls;
        void operator()(DIR* dir) const { Calls.closedir(dir); }
    };

    void List()
    {
        const int readable =
            m_calls.openat(m_folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        const std::unique_ptr<DIR, DirCloser> dir(
            readable < 0 ? nullptr : m_calls.fdopendir(readable), DirCloser{m_calls});
        if (!dir) {
            if (readable >= 0)
                m_calls.close(readable);
            return;
        }
        std::optional<std::string> lettered;  // the first name with a letter
        while (const dirent* entry = m_calls.readdir(dir.get())) {
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            m_names.Add(name);
            if (!lettered && OtherCase(name) != name)
                lettered = name;
        }
        m_names.SetListed();
        if (lettered && FindsNamesWithoutCase(*lettered))
            m_names.FoldWith(&FoldAsciiCase);
    }

    // Whether the folder finds the listed name also in other case (FAT, exFAT, a
    // case-folding ext4 folder). A folder that lists both spellings tells them apart.
    bool FindsNamesWithoutCase(std::string_view listed) const
    {
        const std::string swapped = OtherCase(listed);
        struct stat info;
        return !Holds(swapped) && m_calls.fstatat(m_folder.Get(), swapped.c_str(), &info) == 0;
    }

    const RenameCalls& m_calls;
    FileDescriptor m_folder;
    struct stat m_info;
    uid_t m_user;  // the effective user, whom the system judges
    bool m_readOnly = false;
    long m_nameMax = -1;
    // The rights on the folder are the same for every name in it: asked once.
    int m_searchRefusal = 0;
    int m_changeRefusal = 0;
    FolderNames<char> m_names;
};

using FolderKey = std::pair<dev_t, ino_t>;

}  // namespace

// RenameChecked's way for the forecast: each folder opened once, by each of its spellings,
// and the rename foreseen from the names remembered.
struct RenameForecast::State {
    using Folder = ForecastFolder*;

    explicit State(const RenameCalls& calls, std::shared_ptr<const HeldFolder> held = {})
        : Calls(calls), Held(std::move(held))
    {
    }

    Opened<ForecastFolder*> Open(std::string_view path)
    {
        // Within a held folder, the folder is the one held, never opened by its path.
        if (Held && path != Held->Prefix())
            return {nullptr, EXDEV};
        auto found = Sources.find(path);
        if (found == Sources.end()) {
            FileDescriptor opened = Held
                ? FileDescriptor(::fcntl(static_cast<int>(Held->Native()), F_DUPFD_CLOEXEC, 0))
                : OpenFolder(std::string(path));
            found = Sources.emplace(path, Known(std::move(opened))).first;
        }
        return found->second;
    }

    Opened<ForecastFolder*> OpenWithin(ForecastFolder* folder, std::string_view relative)
    {
        auto found = folder->Below.find(relative);
        if (found == folder->Below.end()) {
            FileDescriptor opened = OpenFolderWithin(folder->Descriptor(), std::string(relative));
            found = folder->Below.emplace(relative, Known(std::move(opened))).first;
        }
        return found->second;
    }

    // The checks of the rename itself, as the kernel's rename takes them: the right to
    // search both folders first, then the names' form and the file systems, the new name's
    // length, the old name, whether the new one is taken, and the rights to change both
    // folders.
    RenameResult Rename(ForecastFolder* from, std::string_view oldName, ForecastFolder* to,
                        std::string_view newName)
    {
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
        if (const int refusal = from->RemovalRefusal(oldName))
            return Refused(refusal);
        if (to != from) {
            if (const int refusal = to->ChangeRefusal())
                return Refused(refusal);
        }
        from->Take(oldName);
        to->Give(newName);
        return {true, {}};
    }

    // The folder just opened, as met before under another spelling or met now; the error
    // when it did not open.
    Opened<ForecastFolder*> Known(FileDescriptor opened)
    {
        if (!opened.Valid())
            return {nullptr, errno};
        struct stat info;
        if (Calls.fstat(opened.Get(), &info) != 0)
            return {nullptr, errno};
        const FolderKey key{info.st_dev, info.st_ino};
        auto found = Folders.find(key);
        if (found == Folders.end())
            found = Folders.try_emplace(key, Calls, std::move(opened), info).first;
        return {&found->second, 0};
    }

    const RenameCalls& Calls;
    std::shared_ptr<const HeldFolder> Held;  // the folder every rename is within, if one is held
    std::map<FolderKey, ForecastFolder> Folders;
    // How each spelling of a folder that holds old names opened.
    std::map<std::string, Opened<ForecastFolder*>, std::less<>> Sources;
};

RenameForecast::RenameForecast() : RenameForecast(SystemRenameCalls())
{
}

RenameForecast::RenameForecast(const RenameCalls& calls) : m_state(std::make_shared<State>(calls))
{
}

RenameForecast::RenameForecast(std::shared_ptr<const HeldFolder> folder)
    : m_state(std::make_shared<State>(SystemRenameCalls(), std::move(folder)))
{
}

RenameResult RenameForecast::operator()(const std::string& oldPath, const std::string& newPath)
{
    return RenameChecked(*m_state, FolderThroughLastSeparator(oldPath, PosixPathStyle()), oldPath,
                         newPath);
}

}  // namespace tallywise
