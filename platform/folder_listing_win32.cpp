#include "platform/folder_listing.h"

#include "platform/held_folder.h"

#include "platform/code_page_win32.h"
#include "platform/path_style.h"
#include "platform/system_message_win32.h"

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace tallywise {
namespace {

// The DOS attribute of a volume label. The file search of current systems no longer
// reports labels, but an entry that carried it would be no file either.
constexpr DWORD kVolumeLabel = 0x8;

struct FindCloser {
    void operator()(HANDLE search) const { FindClose(search); }
};
using SearchHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, FindCloser>;

[[noreturn]] void ThrowFolderError(DWORD error, const std::string& folder)
{
    throw std::runtime_error(SystemMessage(error) + ": " + folder);
}

bool IsDotEntry(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

// Folders are left out only when hidden, files also when they are system files or volume
// labels: the rules by which the folder tree and the file list show entries.
bool IsVisible(const WIN32_FIND_DATAW& found)
{
    const DWORD attributes = found.dwFileAttributes;
    if (IsDotEntry(found.cFileName) || (attributes & FILE_ATTRIBUTE_HIDDEN))
        return false;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return true;
    return !(attributes & (FILE_ATTRIBUTE_SYSTEM | kVolumeLabel));
}

// Calls found for each entry of folder, "." and ".." included, until it returns false. The
// search is the wide one: the A search would give a name its code page cannot express as a
// look-alike, which may be another entry's name (CodePageName).
template <typename Found> void ReadEntries(const std::string& folder, Found&& found)
{
    const bool endsInSeparator =
        EndBeforeTrailingSeparators(folder, HostPathStyle()) != folder.size();
    const std::wstring pattern = WideFromCodePage(folder + (endsInSeparator ? "*" : "\\*"));
    WIN32_FIND_DATAW entry;
    const SearchHandle search(FindFirstFileW(pattern.c_str(), &entry));
    if (search.get() == INVALID_HANDLE_VALUE) {
        // A drive's root has no "." entry, so an empty root finds nothing at all.
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES)
            return;
        ThrowFolderError(error, folder);
    }
    do {
        if (!found(entry))
            return;
    } while (FindNextFileW(search.get(), &entry));
    if (const DWORD error = GetLastError(); error != ERROR_NO_MORE_FILES)
        ThrowFolderError(error, folder);
}

EntryKind KindOf(const WIN32_FIND_DATAW& entry)
{
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::Folder
                                                               : EntryKind::File;
}

constexpr int kQuickLookEntries = 256;

}  // namespace

void ForEachVisibleEntry(const std::string& folder,
                         const std::function<void(std::string_view name, EntryKind kind)>& visit)
{
    ReadEntries(folder, [&visit](const WIN32_FIND_DATAW& entry) {
        if (IsVisible(entry))
            visit(CodePageName(entry.cFileName), KindOf(entry));
        return true;
    });
}

// The held folder cannot move while it is held (HeldFolder), so its path leads to it.
void ForEachVisibleEntry(const HeldFolder& folder,
                         const std::function<void(std::string_view name, EntryKind kind)>& visit)
{
    ForEachVisibleEntry(folder.Path(), visit);
}

void CheckFolder(const std::string& folder)
{
    ReadEntries(folder, [](const WIN32_FIND_DATAW&) { return false; });
}

bool MayHaveSubfolders(const std::string& folder)
{
    bool found = false;
    int seen = 0;
    try {
        ReadEntries(folder, [&](const WIN32_FIND_DATAW& entry) {
            found = IsVisible(entry) && KindOf(entry) == EntryKind::Folder;
            return !found && ++seen < kQuickLookEntries;
        });
    } catch (const std::runtime_error&) {
        return false;
    }
    // A folder with more entries than the look reads may still hold one further on.
    return found || seen == kQuickLookEntries;
}

std::optional<EntryKind> KindAt(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::Folder : EntryKind::File;
}

// The A functions resolve a path's "." and ".." by its text before any link is reached, so a
// path's text alone says where its ".." leads.
std::optional<std::string> FolderBehindLink(const std::string& /*path*/)
{
    return std::nullopt;
}

}  // namespace tallywise
