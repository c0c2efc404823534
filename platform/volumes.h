#pragma once

#include <string>
#include <vector>

namespace tallywise {

// Where there are no drive letters (POSIX), the places a file manager offers instead.

// A mounted data or removable volume as a file manager offers it.
struct Volume {
    std::string MountPath;  // where it is mounted, as bytes
    std::string Label;  // the last component of MountPath
};

// The volumes of the running system: see VolumesInMountTable, over /proc/self/mounts.
std::vector<Volume> MountedVolumes();

// The user's home folder; empty when it is not known: $HOME when set and not empty, else
// the password database's entry for the user, without trailing "/" except for "/" itself.
std::string HomeFolder();

}  // namespace tallywise
