#pragma once

#include <string>
#include <vector>

namespace tallywise {

// A mounted data or removable volume as a file manager offers it.
struct Volume {
    std::string MountPath;  // where it is mounted, as bytes
    std::string Label;  // the last component of MountPath
};

// The volumes of the running system: see VolumesInMountTable, over /proc/self/mounts.
std::vector<Volume> MountedVolumes();

// The real file systems that the table (in the format of /proc/self/mounts) mounts at or
// below /media, /run/media or /mnt, in table order, each mount path once. Pseudo file
// systems (proc, tmpfs, cgroup, ...) are left out. An unreadable table gives no volume.
std::vector<Volume> VolumesInMountTable(const std::string& mountTable);

// The user's home folder: $HOME when set and not empty, else the password database's
// entry for the user; trailing "/" removed except from "/" itself. Empty when neither
// is known.
std::string HomeFolder();

}  // namespace tallywise
