#pragma once

#include "platform/path_style.h"

#include <string_view>

namespace tallywise {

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
