/*
 * Supplies the Windows and POSIX spelling rules and two scans that apply them. Both scans step
 * through ForEachCharacter, so a separator's byte value inside a two-byte character does not count
 * as a separator.
 */
#include "platform/path_style.h"

#include <algorithm>

namespace tallywise {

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
    // Each character that is no separator moves the end past itself, so what remains behind it is
    // the trailing run: "a/b//" gives 3, and a path of separators only gives 0.
    std::size_t end = 0;
    ForEachCharacter(path, style, [&](std::size_t i) {
        if (style.Separators.find(path[i]) == std::string_view::npos)
            end = style.IsLeadByte && style.IsLeadByte(static_cast<unsigned char>(path[i]))
                ? std::min(i + 2, path.size())
                : i + 1;
    });
    return end;
}

std::string_view FinalName(std::string_view path, const PathStyle& style)
{
    // Without a separator the whole path is the name, and after a trailing one the name is empty.
    // ":" is no separator, so "C:a" comes back whole.
    std::size_t start = 0;
    ForEachCharacter(path, style, [&](std::size_t i) {
        if (style.Separators.find(path[i]) != std::string_view::npos)
            start = i + 1;
    });
    return path.substr(start);
}

}  // namespace tallywise
