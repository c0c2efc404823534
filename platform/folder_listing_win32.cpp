#include "platform/folder_listing.h"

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

bool IsDotEntry(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Folders are left out only when hidden, files also when they are system files or volume
// labels: the rules by which the folder tree and the file list show entries.
bool IsVisible(const WIN32_FIND_DATAA& found)
{
    const DWORD attributes = found.dwFileAttributes;
    if (IsDotEntry(found.cFileName) || (attributes & FILE_ATTRIBUTE_HIDDEN))
        return false;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return true;
    return !(attributes & (FILE_ATTRIBUTE_SYSTEM | kVolumeLabel));
}

// Calls found for each entry of folder, "." and ".." included, until it returns false.
template <typename Found> void ReadEntries(const std::string& folder, Found&& found)
{
    const bool endsInSeparator =
        EndBeforeTrailingSeparators(folder, HostPathStyle()) != folder.size();
    const std::string pattern = folder + (endsInSeparator ? "*" : "\\*");
    WIN32_FIND_DATAA entry;
    const SearchHandle search(FindFirstFileA(pattern.c_str(), &entry));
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
    } while (FindNextFileA(search.get(), &entry));
    if (const DWORD error = GetLastError(); error != ERROR_NO_MORE_FILES)
        ThrowFolderError(error, folder);
}

EntryKind KindOf(const WIN32_FIND_DATAA& entry)
{
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::Folder
                                                               : EntryKind::File;
}

constexpr int kQuickLookEntries = 256;

}  // namespace

void ForEachVisibleEntry(const std::string& folder,
                         const std::function<void(std::string_view name, EntryKind kind)>& visit)
{
    ReadEntries(folder, [&visit](const WIN32_FIND_DATAA& entry) {
        if (IsVisible(entry))
            visit(std::string_view(entry.cFileName), KindOf(entry));
        return true;
    });
}

void CheckFolder(const std::string& folder)
{
    ReadEntries(folder, [](const WIN32_FIND_DATAA&) { return false; });
}

bool MayHaveSubfolders(const std::string& folder)
{
    bool found = false;
    int seen = 0;
    try {
        ReadEntries(folder, [&](const WIN32_FIND_DATAA& entry) {
            found = IsVisible(entry) && KindOf(entry) == EntryKind::Folder;
            return !found && ++seen < kQuickLookEntries;
        });
    } catch (const std::runtime_error&) {
        return false;
    }
    // A folder with more entries than the look reads may still hold one further on.
    return found || seen == kQuickLookEntries;
}

}  // namespace tallywise
