#pragma once

#include "platform/volumes.h"

#include <string>
#include <vector>

namespace tallywise {

// The real file systems that the table (in the format of /proc/self/mounts) mounts at or
// below /media, /run/media or /mnt, in table order, each mount path once. Pseudo file
// systems (proc, tmpfs, cgroup, ...) are left out. An unreadable table gives no volume.
std::vector<Volume> VolumesInMountTable(const std::string& mountTable);

}  // namespace tallywise
