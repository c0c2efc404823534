#pragma once

#include <string_view>

namespace tallywise {

// How a platform spells paths: which characters end a folder, and how to tell the
// first byte of a two-byte character so that its second byte is never taken for a
// delimiter.
struct PathStyle {
    std::string_view FolderDelimiters;
    std::string_view ExtensionDelimiters;  // FolderDelimiters plus "."
    std::string_view Separators;  // what the file system takes to end a folder in a path
    bool (*IsLeadByte)(unsigned char) = nullptr;  // null: every character is one byte
};

// "\" and ":" end a folder; isLeadByte names the lead bytes of the code page in use.
PathStyle WindowsPathStyle(bool (*isLeadByte)(unsigned char) = nullptr);
// "/" is the only delimiter; ":" and "\" are ordinary name characters.
PathStyle PosixPathStyle();
// The style of the platform this program runs on.
PathStyle HostPathStyle();

// The path up to and including its last folder delimiter; empty when it has none.
std::string_view FolderPart(std::string_view path, const PathStyle& style);
// Everything after the last folder delimiter; the whole path when it has none.
std::string_view NamePart(std::string_view path, const PathStyle& style);
// From the last "." to the end, dot included, when no folder delimiter follows that
// dot; otherwise empty.
std::string_view ExtensionPart(std::string_view path, const PathStyle& style);

// Whether a name, taken as a path below a folder, leads above that folder: counted over
// its components from the first to the last, every ".." goes up one level, "." and empty
// components stay, any other goes down one, and the name climbs when the level ever falls
// below the start ("../x", "a/../../x", "..").
bool ClimbsAboveItsFolder(std::string_view name, const PathStyle& style);

}  // namespace tallywise
