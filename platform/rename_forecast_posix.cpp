#include "platform/rename_forecast.h"

#include "platform/case_class.h"
#include "platform/folder_names.h"
#include "platform/held_folder.h"
#include "platform/open_folder_within.h"
#include "platform/rename_calls.h"
#include "platform/rename_checks_posix.h"
#include "platform/rename_strategies.h"
#include "platform/server_rights_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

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

// Whether an entry bears a name: the forecast knows it does or does not, or cannot tell.
enum class Bearing { No, Yes, Unknown };

// What a forecast can say of the names of one class (CaseClassOf) in a folder that finds
// names without regard to case: how many bear them now, how many of those hold letters
// beyond ASCII, and whether the run took such a name away or gave one.
struct CaseClass {
    std::size_t Names = 0;
    std::size_t BeyondAscii = 0;
    bool Taken = false;
    bool Given = false;
};

// The reasons a forecast gives where only the rename can tell.
constexpr const char* kCaseUnknown = "a name there may differ from it in case only";
constexpr const char* kTurnsOnUnknown = "it turns on a rename before it";
constexpr const char* kServerDecides = "the server decides who may change this folder";

// One folder a forecast has met, as reached through one mount: what the system would ask of
// it for any name in it (its rights, its flags, its file system, the longest name), asked
// once, and its names as the run would leave them. A folder that may be searched but not read
// has no list: its names are looked up one by one. In a folder that finds names without regard
// to case, names differing only in case are one.
class ForecastFolder {
public:
    ForecastFolder(const RenameCalls& calls, FileDescriptor folder, const struct statx& info,
                   std::uint64_t mount)
        : m_calls(calls), m_folder(std::move(folder)), m_mode(info.stx_mode), m_owner(info.stx_uid),
          m_mount(mount), m_attributes(info.stx_attributes),
          m_keepsFlags(info.stx_attributes_mask & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE)),
          m_user(::geteuid())
    {
        struct statvfs fileSystem;
        m_readOnly =
            m_calls.fstatvfs(m_folder.Get(), &fileSystem) == 0 && (fileSystem.f_flag & ST_RDONLY);
        const long nameMax = m_calls.fpathconf(m_folder.Get(), _PC_NAME_MAX);
        m_shortEnough = nameMax > 0 && nameMax < NAME_MAX ? nameMax : NAME_MAX;
        m_searchRefusal = m_calls.faccessat(m_folder.Get(), X_OK) == 0 ? 0 : errno;
        m_changeRefusal = m_calls.faccessat(m_folder.Get(), W_OK | X_OK) == 0 ? 0 : errno;
        m_serverDecides = RightsLeftToServer(m_folder.Get(),
                                             info.stx_mask & STATX_MNT_ID
                                                 ? std::optional<std::uint64_t>(info.stx_mnt_id)
                                                 : std::nullopt,
                                             info.stx_dev_major, info.stx_dev_minor);
        List();
    }

    const FileDescriptor& Descriptor() const { return m_folder; }
    std::uint64_t Mount() const { return m_mount; }
    bool ReadOnly() const { return m_readOnly; }
    // A name no longer than NAME_MAX bytes and than the file system's limit is never too
    // long: one that counts otherwise (FAT and exFAT count UTF-16 units) counts no more
    // units than bytes. A longer one is measured by the file system itself, whose lookup
    // answers ENAMETOOLONG where its rename would: names that long are rare.
    bool TooLong(std::string_view name) const
    {
        if (name.size() <= static_cast<std::size_t>(m_shortEnough))
            return false;
        struct stat info;
        return m_calls.fstatat(m_folder.Get(), std::string(name).c_str(), &info) != 0 &&
            errno == ENAMETOOLONG;
    }
    // 0 when names may be looked up here, otherwise the error the system would answer.
    int SearchRefusal() const { return m_searchRefusal; }
    // 0 when this process may make names here, otherwise the error the system would
    // answer: it takes write and search access.
    int ChangeRefusal() const { return m_changeRefusal; }
    // Whether only the server can tell if this process may change the folder: its mount
    // leaves rights to the server (RightsLeftToServer), and the folder does not show as
    // ours to change, which it does where the server's user is ours, or the mount maps its
    // owner to ours (sshfs's idmap=user). Root is judged by the server as anyone.
    bool ServerDecidesChange() const
    {
        return m_serverDecides && !(m_user != 0 && m_owner == m_user && (m_mode & S_IWUSR));
    }

    // 0 when this process may take name away, otherwise the error the system would answer:
    // the right to change the folder, the folder's flags and the file's, and the sticky bit's
    // rule. The file is looked up once, and only where its file system keeps such flags or
    // the sticky bit applies.
    int RemovalRefusal(std::string_view name) const
    {
        if (m_changeRefusal != 0)
            return m_changeRefusal;
        if (const int refusal = FlagRefusal(m_attributes, 0))
            return refusal;
        if (!m_keepsFlags && !StickyLimits(m_mode, m_owner, m_user))
            return 0;
        const auto [known, isNew] = m_fileRefusals.try_emplace(std::string(name), 0);
        if (!isNew)
            return known->second;
        struct statx file;
        if (m_calls.statx(m_folder.Get(), known->first.c_str(), STATX_UID, &file) != 0)
            return 0;
        known->second = FlagRefusal(0, file.stx_attributes);
        if (known->second == 0)
            known->second = StickyRefusal(m_mode, m_owner, m_user,
                                          [&] { return std::optional<uid_t>(file.stx_uid); });
        return known->second;
    }

    // For a name the run has not touched in a folder that could not be listed: whether an
    // entry bears key on disk.
    auto OnDisk() const
    {
        return [this](const std::string& key) {
            struct stat info;
            return m_calls.fstatat(m_folder.Get(), key.c_str(), &info) == 0;
        };
    }
    bool Holds(std::string_view name) const { return m_names.Holds(name, OnDisk()); }

    // Whether an entry bears name now, as this folder finds names. Where it finds them
    // without regard to case and name's class holds letters beyond ASCII, the folder itself
    // is asked, as it folds them; what it answers holds for the names as they are on disk,
    // so where the run changed the class in the way that matters, only the rename can tell.
    Bearing Bears(std::string_view name) const
    {
        if (m_names.Holds(name, OnDisk()))
            return Bearing::Yes;
        if (m_classes.empty())
            return Bearing::No;
        const auto found = m_classes.find(CaseClassOf(name));
        if (found == m_classes.end())
            return Bearing::No;
        const CaseClass& kind = found->second;
        if ((IsAscii(name) ? kind.BeyondAscii : kind.Names) == 0)
            return Bearing::No;
        struct stat info;
        // The one entry the folder finds as name is the one the run took away, when it took one
        // that bore name but for ASCII case.
        const bool onDisk =
            m_calls.fstatat(m_folder.Get(), std::string(name).c_str(), &info) == 0 &&
            !m_names.Took(name);
        if (onDisk ? kind.Taken : kind.Given)
            return Bearing::Unknown;
        return onDisk ? Bearing::Yes : Bearing::No;
    }
    void Take(std::string_view name)
    {
        m_names.Take(name);
        if (CaseClass* kind = ChangedClassOf(name)) {
            --kind->Names;
            kind->BeyondAscii -= IsAscii(name) ? 0 : 1;
            kind->Taken = true;
        }
    }
    void Give(std::string_view name)
    {
        m_names.Give(name);
        if (CaseClass* kind = ChangedClassOf(name)) {
            ++kind->Names;
            kind->BeyondAscii += IsAscii(name) ? 0 : 1;
            kind->Given = true;
        }
    }
    // name may or may not bear an entry after a rename only the rename can tell.
    void Unsettle(std::string_view name)
    {
        m_names.Unsettle(name);
        if (CaseClass* kind = ChangedClassOf(name)) {
            kind->Taken = true;
            kind->Given = true;
        }
    }
    bool Unsettled(std::string_view name) const { return m_names.Unsettled(name); }
    // The names and their classes as read, before the run changed any.
    void Rewind()
    {
        m_names.Rewind();
        for (auto change = m_classJournal.rbegin(); change != m_classJournal.rend(); ++change)
            m_classes[change->first] = change->second;
        m_classJournal.clear();
    }

    // Whether newName is oldName spelled otherwise, one entry of a folder that finds names
    // without regard to case, which the rename respells in place (RenameOnDisk's own test,
    // on the entries as they are on disk).
    bool Respells(std::string_view oldName, std::string_view newName) const
    {
        if (!m_names.Folds() || oldName == newName)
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

    // name's class, about to be changed by the run: what it was is journaled for Rewind.
    CaseClass* ChangedClassOf(std::string_view name)
    {
        if (!m_names.Folds())
            return nullptr;
        std::string key = CaseClassOf(name);
        CaseClass& kind = m_classes[key];
        m_classJournal.emplace_back(std::move(key), kind);
        return &kind;
    }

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
            FoldNames();
    }

    // From now on names are one but for ASCII case, as the folder's probe found, and each
    // listed name counts in its class: the class of a key is its name's.
    void FoldNames()
    {
        m_names.FoldWith(&FoldAsciiCase);
        m_names.ForEachKey([this](std::string_view key) {
            CaseClass& kind = m_classes[CaseClassOf(key)];
            ++kind.Names;
            kind.BeyondAscii += IsAscii(key) ? 0 : 1;
        });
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
    mode_t m_mode;
    uid_t m_owner;
    std::uint64_t m_mount;  // the mount it was reached through, which a rename may not leave
    std::uint64_t m_attributes;  // its statx attributes: its own flags
    bool m_keepsFlags;  // whether its file system keeps the flags that keep a name
    uid_t m_user;  // the effective user, whom the system judges
    bool m_readOnly = false;
    long m_shortEnough = NAME_MAX;  // the longest name that is surely not too long
    // The rights on the folder are the same for every name in it: asked once.
    int m_searchRefusal = 0;
    int m_changeRefusal = 0;
    bool m_serverDecides = false;  // whether its server judges who may change it
    FolderNames<char> m_names;
    // What the file of each name on disk refuses (RemovalRefusal), read once: a file's flags
    // and owner do not change between the runs of one forecast, so a rewound one asks again.
    mutable std::unordered_map<std::string, int> m_fileRefusals;
    std::unordered_map<std::string, CaseClass> m_classes;  // only where names fold
    std::vector<std::pair<std::string, CaseClass>> m_classJournal;  // each change, as it was
};

// A folder as reached through a mount: the mount, then its device and inode.
using FolderKey = std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>;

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
            FileDescriptor opened = Held ? DuplicateOf(static_cast<int>(Held->Native()))
                                         : OpenFolder(std::string(path));
            found = Sources.emplace(path, Known(std::move(opened))).first;
        }
        return found->second;
    }

    Opened<ForecastFolder*> OpenWithin(ForecastFolder* folder, std::string_view relative)
    {
        auto found = folder->Below.find(relative);
        if (found == folder->Below.end()) {
            FileDescriptor opened =
                OpenFolderWithin(folder->Descriptor().Get(), std::string(relative));
            found = folder->Below.emplace(relative, Known(std::move(opened))).first;
        }
        return found->second;
    }

    // The checks of the rename itself, as the kernel's rename takes them: the names' length
    // as the program hands them over, the right to search both folders, then the names' form and
    // the mounts, the file system's writability, the old name, the new name's length, whether the
    // new one is taken, and the rights to change both folders. What turns on a rename only the
    // rename can tell is told so, and the names it touches are unsettled from then on.
    RenameResult Rename(ForecastFolder* from, std::string_view oldName, ForecastFolder* to,
                        std::string_view newName)
    {
        // The system takes no name of PATH_MAX bytes or more from the program at all.
        if (oldName.size() >= PATH_MAX || newName.size() >= PATH_MAX)
            return Refused(ENAMETOOLONG);
        if (const int refusal = from->SearchRefusal())
            return Refused(refusal);
        if (const int refusal = to->SearchRefusal())
            return Refused(refusal);
        if (newName.empty())
            return Refused(ENOENT);
        if (from->Mount() != to->Mount())
            return Refused(EXDEV);
        if (newName == "." || newName == "..")
            return Refused(EEXIST);
        if (from->ReadOnly())
            return Refused(EROFS);
        if (from->Unsettled(oldName) || to->Unsettled(newName))
            return Unsure(from, oldName, to, newName, kTurnsOnUnknown);
        if (!from->Holds(oldName))
            return Refused(ENOENT);
        if (to->TooLong(newName))
            return Refused(ENAMETOOLONG);
        switch (to->Bears(newName)) {
        case Bearing::Yes:
            if (!(to == from && from->Respells(oldName, newName)))
                return Refused(EEXIST);
            break;
        case Bearing::Unknown:
            return Unsure(from, oldName, to, newName, kCaseUnknown);
        case Bearing::No:
            break;
        }
        if (const int refusal = from->RemovalRefusal(oldName))
            return Refused(refusal);
        if (to != from) {
            if (const int refusal = to->ChangeRefusal())
                return Refused(refusal);
        }
        if (from->ServerDecidesChange() || to->ServerDecidesChange())
            return Unsure(from, oldName, to, newName, kServerDecides);
        from->Take(oldName);
        to->Give(newName);
        return {true, {}};
    }

    static RenameResult Unsure(ForecastFolder* from, std::string_view oldName, ForecastFolder* to,
                               std::string_view newName, const char* why)
    {
        from->Unsettle(oldName);
        to->Unsettle(newName);
        return Uncertain(why);
    }

    // The folder just opened, as met before under another spelling or met now; the error
    // when it did not open. A folder is known by the mount it was reached through too, where
    // the system tells it (STATX_MNT_ID), else by its device.
    Opened<ForecastFolder*> Known(FileDescriptor opened)
    {
        if (!opened.Valid())
            return {nullptr, errno};
        struct statx info;
        if (Calls.statx(opened.Get(), "", STATX_MODE | STATX_UID | STATX_INO | STATX_MNT_ID,
                        &info) != 0)
            return {nullptr, errno};
        const std::uint64_t device =
            (static_cast<std::uint64_t>(info.stx_dev_major) << 32) | info.stx_dev_minor;
        const std::uint64_t mount = info.stx_mask & STATX_MNT_ID ? info.stx_mnt_id : device;
        const FolderKey key{mount, device, info.stx_ino};
        auto found = Folders.find(key);
        if (found == Folders.end())
            found = Folders.try_emplace(key, Calls, std::move(opened), info, mount).first;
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

void RenameForecast::Rewind()
{
    for (auto& [key, folder] : m_state->Folders)
        folder.Rewind();
}

RenameResult RenameForecast::operator()(const std::string& oldPath, const std::string& newPath)
{
    return RenameChecked(*m_state, FolderThroughLastSeparator(oldPath, PosixPathStyle()), oldPath,
                         newPath);
}

}  // namespace tallywise
