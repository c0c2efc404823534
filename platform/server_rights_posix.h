#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tallywise {

// Whether, in a mount table of the form of /proc/self/mountinfo, the mount with the given id
// leaves who may change what to a server: a network volume's client through FUSE (sshfs,
// smbnetfs) mounted without default_permissions, where the kernel checks no rights and the
// server judges by the user it was logged in as, whom the mount does not show.
bool MountLeavesRightsToServer(std::string_view mountInfo, std::uint64_t mountId);

// The same for the mount of the folder open as folder, known by its id (statx's
// STATX_MNT_ID), or where the system tells none, by the first FUSE mount of its device.
bool RightsLeftToServer(int folder, std::optional<std::uint64_t> mountId, std::uint32_t major,
                        std::uint32_t minor);

}  // namespace tallywise
