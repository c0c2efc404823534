#pragma once

// What the system would grant the program's user on a file or a folder. Private to
// platform/.

#include <windows.h>

#include <optional>
#include <string>

namespace tallywise {

// Whether the user of this process holds every right of rights on the file or folder at
// path, as the system's access check finds from its security (its owner and access
// list); nothing when that cannot be read, where only the request itself can tell.
std::optional<bool> GrantsRights(const std::wstring& path, DWORD rights);

}  // namespace tallywise
