#pragma once

#include <string>
#include <vector>

namespace tallywise {

// A mounted data or removable volume as a file manager offers it.
struct Volume {
    std::string MountPath;  // where it is mounted, as bytes; a drive root ("C:\") on Windows
    std::string Label;  // the last component of MountPath; on Windows the volume's label
};

// The volumes of the running system. POSIX: see VolumesInMountTable, over
// /proc/self/mounts. Windows: one per drive letter in use, in letter order, with the
// volume's label, empty when it has none or the drive holds no medium; an empty drive
// never brings up the system's "insert a disk" box.
std::vector<Volume> MountedVolumes();

// The user's home folder; empty when it is not known. POSIX: $HOME when set and not empty,
// else the password database's entry for the user, without trailing "/" except for "/"
// itself. Windows: %USERPROFILE% as set.
std::string HomeFolder();

}  // namespace tallywise
