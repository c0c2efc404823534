#include "platform/path_style.h"

#include <algorithm>

namespace tallywise {
namespace {

// Position of the last separator of path, or npos. Where every byte is a character the
// search runs from the end, as the POSIX rename's checks of each file want it.
std::size_t LastSeparator(std::string_view path, const PathStyle& style)
{
    if (!style.IsLeadByte)
        return path.find_last_of(style.Separators);
    std::size_t last = std::string_view::npos;
    ForEachCharacter(path, style, [&](std::size_t i) {
        if (IsSeparator(path[i], style))
            last = i;
    });
    return last;
}

}  // namespace

PathStyle WindowsPathStyle(bool (*isLeadByte)(unsigned char))
{
    // Windows takes "/" for "\\" in a path, though neither may stand in a name.
    return PathStyle{"\\:", ".\\:", "\\/", isLeadByte};
}

PathStyle PosixPathStyle()
{
    return PathStyle{"/", "./", "/", nullptr};
}

std::size_t EndBeforeTrailingSeparators(std::string_view path, const PathStyle& style)
{
    std::size_t end = 0;
    ForEachCharacter(path, style, [&](std::size_t i) {
        if (!IsSeparator(path[i], style))
            end = style.IsLeadByte && style.IsLeadByte(static_cast<unsigned char>(path[i]))
                ? std::min(i + 2, path.size())
                : i + 1;
    });
    return end;
}

std::string_view NameAfterLastSeparator(std::string_view path, const PathStyle& style)
{
    const std::size_t last = LastSeparator(path, style);
    return last == std::string_view::npos ? path : path.substr(last + 1);
}

std::string_view FolderThroughLastSeparator(std::string_view path, const PathStyle& style)
{
    const std::size_t last = LastSeparator(path, style);
    return last == std::string_view::npos ? std::string_view{} : path.substr(0, last + 1);
}

bool IsAtOrBelowFolder(std::string_view path, std::string_view folder, const PathStyle& style,
                       bool (*sameSpelling)(std::string_view, std::string_view))
{
    if (folder.empty() || path.size() < folder.size())
        return false;
    const std::string_view start = path.substr(0, folder.size());
    if (sameSpelling ? !sameSpelling(start, folder) : start != folder)
        return false;
    // The last byte of folder may be the second of a character, which is no separator.
    return path.size() == folder.size() ||
        EndBeforeTrailingSeparators(folder, style) != folder.size() ||
        IsSeparator(path[folder.size()], style);
}

}  // namespace tallywise
