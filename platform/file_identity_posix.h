#pragma once

#include "platform/file_identity.h"

#include <optional>
#include <string>

namespace tallywise {

// IdentityAt for name within the folder that the open descriptor folder stands for
// (AT_FDCWD: the working folder).
std::optional<FileIdentity> IdentityInFolder(int folder, const std::string& name);

}  // namespace tallywise
