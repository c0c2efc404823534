#include "platform/rename_forecast.h"

#include "platform/code_page_win32.h"
#include "platform/final_path_win32.h"
#include "platform/path_style.h"
#include "platform/system_message_win32.h"

#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace tallywise {
namespace {

struct FindCloser {
    void operator()(HANDLE find) const { FindClose(find); }
};

RenameResult Refused(DWORD error)
{
    return {false, SystemMessage(error)};
}

// A name as the volume compares it: without regard to case.
std::wstring Folded(std::wstring name)
{
    if (!name.empty())
        CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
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

// One folder as the run would leave it, by folded name. A folder that cannot be listed has
// its names looked up one by one, and what the run did to them remembered.
class FolderNames {
public:
    explicit FolderNames(std::wstring folder) : m_folder(std::move(folder))
    {
        const DWORD attributes = GetFileAttributesW(m_folder.c_str());
        m_exists = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        if (!m_exists)
            return;
        WIN32_FIND_DATAW data;
        const HANDLE first = FindFirstFileW((m_folder + L"\\*").c_str(), &data);
        if (first == INVALID_HANDLE_VALUE)
            return;
        const std::unique_ptr<void, FindCloser> find(first);
        do {
            const std::wstring_view name = data.cFileName;
            if (name != L"." && name != L"..")
                m_names.emplace(Folded(data.cFileName), true);
        } while (FindNextFileW(find.get(), &data));
        m_listed = true;
    }

    bool Exists() const { return m_exists; }
    bool Holds(const std::wstring& folded) const
    {
        const auto known = m_names.find(folded);
        if (known != m_names.end())
            return known->second;
        return !m_listed &&
            GetFileAttributesW((m_folder + L"\\" + folded).c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    void Take(const std::wstring& folded) { m_names[folded] = false; }
    void Give(const std::wstring& folded) { m_names[folded] = true; }

private:
    std::wstring m_folder;
    bool m_exists = false;
    bool m_listed = false;
    std::unordered_map<std::wstring, bool> m_names;  // folded name: whether it is there now
};

}  // namespace

struct RenameForecast::State {
    std::map<std::wstring, FolderNames> Folders;  // by folded full path
    std::map<std::pair<std::string, std::string>, bool> Outside;

    FolderNames& Folder(const std::wstring& full)
    {
        const std::wstring key = Folded(full);
        auto found = Folders.find(key);
        if (found == Folders.end())
            found = Folders.try_emplace(key, full).first;
        return found->second;
    }

    bool LiesOutside(const std::string& inner, const std::string& outer)
    {
        const auto key = std::pair(inner, outer);
        auto found = Outside.find(key);
        if (found == Outside.end())
            found = Outside.emplace(key, LiesOutsideFolder(inner, outer)).first;
        return found->second;
    }
};

RenameForecast::RenameForecast() : m_state(std::make_shared<State>())
{
}

// The checks of RenameOnDisk and of MoveFileA, in their order.
RenameResult RenameForecast::operator()(const std::string& oldPath, const std::string& newPath)
{
    if (oldPath.find('\0') != std::string::npos || newPath.find('\0') != std::string::npos)
        return Refused(ERROR_INVALID_NAME);
    const PathStyle style = HostPathStyle();
    if (FinalName(oldPath, style).find('?') != std::string_view::npos)
        return {false, kNotInCodePage};
    if (WideFromCodePage(newPath).size() >= MAX_PATH)
        return Refused(ERROR_FILENAME_EXCED_RANGE);
    const auto folderOf = [&style](const std::string& path) {
        return path.substr(0, path.size() - FinalName(path, style).size());
    };
    if (m_state->LiesOutside(folderOf(newPath), folderOf(oldPath)))
        return {false, kOutsideTheFolder};

    const std::wstring fullOld = FullPath(WideFromCodePage(oldPath));
    const std::wstring fullNew = FullPath(WideFromCodePage(newPath));
    const std::size_t oldSlash = fullOld.rfind(L'\\');
    const std::size_t newSlash = fullNew.rfind(L'\\');
    if (oldSlash == std::wstring::npos || newSlash == std::wstring::npos)
        return Refused(ERROR_INVALID_NAME);
    FolderNames& from = m_state->Folder(fullOld.substr(0, oldSlash));
    FolderNames& to = m_state->Folder(fullNew.substr(0, newSlash));
    const std::wstring oldName = Folded(fullOld.substr(oldSlash + 1));
    const std::wstring newName = fullNew.substr(newSlash + 1);
    const std::wstring newFolded = Folded(newName);
    // The same file under the same final name: RenameOnDisk refuses it as taken.
    const bool sameEntry = &from == &to && oldName == newFolded;
    if (oldPath == newPath ||
        (sameEntry && FinalName(oldPath, style) == FinalName(newPath, style) &&
         from.Holds(oldName)))
        return Refused(ERROR_ALREADY_EXISTS);

    if (!from.Holds(oldName))
        return Refused(from.Exists() ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    if (!to.Exists())
        return Refused(ERROR_PATH_NOT_FOUND);
    if (newName.empty() || HoldsReservedCharacter(newName))
        return Refused(ERROR_INVALID_NAME);
    // A change of case only renames the entry itself.
    if (to.Holds(newFolded) && !sameEntry)
        return Refused(ERROR_ALREADY_EXISTS);
    from.Take(oldName);
    to.Give(newFolded);
    return {true, {}};
}

}  // namespace tallywise
