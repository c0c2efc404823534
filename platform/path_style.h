#pragma once

#include <cstddef>
#include <string_view>

namespace tallywise {

// How a platform spells paths: which characters end a folder, and how to tell the
// first byte of a two-byte character so that its second byte is never taken for a
// delimiter. Every rule that reads a path by characters goes through ForEachCharacter.
struct PathStyle {
    std::string_view FolderDelimiters;
    std::string_view ExtensionDelimiters;  // FolderDelimiters plus "."
    // What the file system takes to end a folder in a path; the first is the one written
    // between a folder and a name.
    std::string_view Separators;
    bool (*IsLeadByte)(unsigned char) = nullptr;  // null: every character is one byte
};

// "\" and ":" end a folder, "\" and "/" are separators; isLeadByte names the lead bytes of
// the code page in use.
PathStyle WindowsPathStyle(bool (*isLeadByte)(unsigned char) = nullptr);
// "/" is the only delimiter and separator; ":" and "\" are ordinary name characters.
PathStyle PosixPathStyle();
// The style of the platform this program runs on, with the lead bytes of its code page.
PathStyle HostPathStyle();

// The character written between a folder and a name.
inline char Separator(const PathStyle& style)
{
    return style.Separators.front();
}

// Whether c, the first byte of a character, is one of the style's separators.
inline bool IsSeparator(char c, const PathStyle& style)
{
    return style.Separators.find(c) != std::string_view::npos;
}

// Calls visit(i) with the position of the first byte of each character of path, in order:
// the byte after a lead byte belongs to its character and is never visited.
template <typename Visit>
void ForEachCharacter(std::string_view path, const PathStyle& style, Visit&& visit)
{
    for (std::size_t i = 0; i < path.size(); ++i) {
        visit(i);
        if (style.IsLeadByte && style.IsLeadByte(static_cast<unsigned char>(path[i])) &&
            i + 1 < path.size())
            ++i;
    }
}

// The length of path without its trailing separators ("C:\" gives 2, "/" gives 0).
std::size_t EndBeforeTrailingSeparators(std::string_view path, const PathStyle& style);

// The two sides of a path's last separator, as the file system splits it: Separators, so
// "\" and "/" on Windows but not ":" ("C:a.txt" has no folder here; the FolderDelimiters,
// which the report's names are split at, are another rule). A trail byte is never a
// separator.
// path after its last separator: the name of what it leads to; the whole path when it has
// none ("C:\a\b.txt" gives "b.txt", "C:\" and "/" give "").
std::string_view NameAfterLastSeparator(std::string_view path, const PathStyle& style);
// path up to and including its last separator: the folder that holds what it leads to, as
// spelled in path; empty when it has none ("C:\a/b.txt" gives "C:\a/", "/" gives "/").
std::string_view FolderThroughLastSeparator(std::string_view path, const PathStyle& style);

// Whether path is folder or lies below it: path begins with folder, and folder ends in a
// separator ("/", "C:\") or one follows it in path ("/home/a" holds "/home/a/b", not
// "/home/ab"). An empty folder holds nothing. The beginning of path is compared with folder
// by sameSpelling when given (Windows takes letters of either case for one), else byte for
// byte.
bool IsAtOrBelowFolder(std::string_view path, std::string_view folder, const PathStyle& style,
                       bool (*sameSpelling)(std::string_view, std::string_view) = nullptr);

}  // namespace tallywise
