#include "platform/rename_forecast.h"

#include "platform/access_rights_win32.h"
#include "platform/code_page_win32.h"
#include "platform/final_path_win32.h"
#include "platform/folder_names.h"
#include "platform/rename_checks_win32.h"

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace tallywise {
namespace {

struct FindCloser {
    void operator()(HANDLE find) const { FindClose(find); }
};

// A name as the volume compares it: without regard to case.
void FoldCase(std::wstring& name)
{
    if (!name.empty())
        CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
}

std::wstring Folded(std::wstring name)
{
    FoldCase(name);
    return name;
}

// path as Windows takes it before any file system sees it: full, "." and ".." resolved,
// "/" read as "\", and the last name's trailing dots and blanks dropped.
std::wstring FullPath(const std::wstring& path)
{
    std::wstring full(MAX_PATH, L'\0');
    DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length >= full.size()) {
        full.resize(length);
        length =
            GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    full.resize(length < full.size() ? length : 0);
    return full;
}

// The characters no name may hold on Windows' file systems.
bool HoldsReservedCharacter(std::wstring_view name)
{
    for (const wchar_t c : name) {
        if (c < 32 || std::wstring_view(L"<>:\"/\\|?*").find(c) != std::wstring_view::npos)
            return true;
    }
    return false;
}

// What the system answers when the file at path is opened as MoveFileA opens a file to
// move it, for deletion, sharing everything: ERROR_SUCCESS, or the refusal the move would
// meet there (a file another program holds open without delete sharing, or one the user
// may not delete). Other answers are left to the names the forecast remembers.
DWORD OpenForMove(const std::wstring& path)
{
    const HANDLE file = CreateFileW(
        SystemPath(path).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return ERROR_SUCCESS;
    }
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ? error : ERROR_SUCCESS;
}

// One folder a forecast has met, by its full path: whether it is there, its names as the
// run would leave them, and whether the user may add names to it, asked once. A folder
// that cannot be listed has its names looked up one by one.
class ForecastFolder {
public:
    explicit ForecastFolder(std::wstring path) : m_path(std::move(path))
    {
        const DWORD attributes = GetFileAttributesW(SystemPath(m_path).c_str());
        m_exists = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        if (!m_exists)
            return;
        WIN32_FIND_DATAW data;
        const HANDLE first = FindFirstFileW(SystemPath(m_path + L"\\*").c_str(), &data);
        if (first == INVALID_HANDLE_VALUE)
            return;
        const std::unique_ptr<void, FindCloser> find(first);
        do {
            const std::wstring_view name = data.cFileName;
            if (name != L"." && name != L"..")
                m_names.Add(name);
        } while (FindNextFileW(find.get(), &data));
        m_names.SetListed();
    }

    bool Exists() const { return m_exists; }
    bool Holds(std::wstring_view name) const
    {
        return m_names.Holds(name, [this](const std::wstring& key) {
            return GetFileAttributesW(SystemPath(PathOf(key)).c_str()) != INVALID_FILE_ATTRIBUTES;
        });
    }
    std::wstring PathOf(std::wstring_view name) const
    {
        return m_path + L"\\" + std::wstring(name);
    }
    // A rename into the folder adds a name to it: the right to add a file. Only a folder
    // whose security says no refuses; where it cannot be read, the rename tells.
    bool RefusesNewNames()
    {
        if (!m_refusesNewNames)
            m_refusesNewNames = GrantsRights(m_path, FILE_ADD_FILE) == false;
        return *m_refusesNewNames;
    }
    bool SameName(std::wstring_view a, std::wstring_view b) const { return m_names.SameKey(a, b); }
    void Take(std::wstring_view name) { m_names.Take(name); }
    void Give(std::wstring_view name) { m_names.Give(name); }
    void Rewind() { m_names.Rewind(); }

private:
    std::wstring m_path;
    bool m_exists = false;
    std::optional<bool> m_refusesNewNames;
    FolderNames<wchar_t> m_names{&FoldCase};
};

// A name within the folder that holds it, both as Windows takes them.
struct Place {
    ForecastFolder* Folder;
    std::wstring Name;
};

}  // namespace

// RenameChecked's way for the forecast: the folders by their full paths, and the move
// foreseen from the names remembered.
struct RenameForecast::State {
    std::map<std::wstring, ForecastFolder> Folders;  // by folded full path
    std::map<std::pair<std::string, std::string>, bool> Outside;

    bool LiesOutside(const std::string& inner, const std::string& outer)
    {
        const auto key = std::pair(inner, outer);
        auto found = Outside.find(key);
        if (found == Outside.end())
            found = Outside.emplace(key, LiesOutsideFolder(inner, outer)).first;
        return found->second;
    }

    // One folder and one name by the same name: the same file.
    bool SameFile(const std::string& oldPath, const std::string& newPath)
    {
        const std::optional<Place> from = PlaceOf(oldPath);
        const std::optional<Place> to = PlaceOf(newPath);
        return from && to && from->Folder == to->Folder &&
            from->Folder->SameName(from->Name, to->Name) && from->Folder->Holds(from->Name);
    }

    // MoveFileA's checks, in its order: the file opened for the move, then the folder it
    // goes into, then its new name there.
    RenameResult Move(const std::string& oldPath, const std::string& newPath)
    {
        const std::optional<Place> from = PlaceOf(oldPath);
        const std::optional<Place> to = PlaceOf(newPath);
        if (!from || !to)
            return Refused(ERROR_INVALID_NAME);
        if (!from->Folder->Holds(from->Name))
            return Refused(from->Folder->Exists() ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
        if (const DWORD error = OpenForMove(from->Folder->PathOf(from->Name));
            error != ERROR_SUCCESS)
            return Refused(error);
        if (!to->Folder->Exists())
            return Refused(ERROR_PATH_NOT_FOUND);
        if (to->Name.empty() || HoldsReservedCharacter(to->Name))
            return Refused(ERROR_INVALID_NAME);
        if (to->Folder->RefusesNewNames())
            return Refused(ERROR_ACCESS_DENIED);
        // A change of case only renames the entry itself.
        const bool sameEntry =
            from->Folder == to->Folder && from->Folder->SameName(from->Name, to->Name);
        if (to->Folder->Holds(to->Name) && !sameEntry)
            return Refused(ERROR_ALREADY_EXISTS);
        from->Folder->Take(from->Name);
        to->Folder->Give(to->Name);
        return {true, {}};
    }

    // The folder and the name that path leads to as Windows takes it; nothing when the
    // system takes it for no path.
    std::optional<Place> PlaceOf(const std::string& path)
    {
        const std::wstring full = FullPath(WideFromCodePage(path));
        const std::size_t slash = full.rfind(L'\\');
        if (slash == std::wstring::npos)
            return std::nullopt;
        const std::wstring folder = full.substr(0, slash);
        auto found = Folders.find(Folded(folder));
        if (found == Folders.end())
            found = Folders.try_emplace(Folded(folder), folder).first;
        return Place{&found->second, full.substr(slash + 1)};
    }
};

RenameForecast::RenameForecast() : m_state(std::make_shared<State>())
{
}

// The held folder cannot move while it is held (HeldFolder), so its path leads to it.
RenameForecast::RenameForecast(std::shared_ptr<const HeldFolder>) : RenameForecast()
{
}

void RenameForecast::Rewind()
{
    for (auto& [path, folder] : m_state->Folders)
        folder.Rewind();
}

RenameResult RenameForecast::operator()(const std::string& oldPath, const std::string& newPath)
{
    return RenameChecked(*m_state,
                         std::string(FolderThroughLastSeparator(oldPath, HostPathStyle())), oldPath,
                         newPath);
}

}  // namespace tallywise
