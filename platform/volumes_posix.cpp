#include "platform/mount_table.h"
#include "platform/path_style.h"
#include "platform/volumes.h"

#include <mntent.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

namespace tallywise {
namespace {

// Lets unique_ptr close the table on each way out of the reading function; a stream from setmntent
// is closed with endmntent.
struct MountTableCloser {
    void operator()(FILE* table) const { endmntent(table); }
};

// A mount right on a root counts too: a disk mounted at /mnt is listed with the label "mnt".
constexpr std::string_view kVolumeRoots[] = {"/media", "/run/media", "/mnt"};

// Kernel and desktop file systems that hold no user data.
constexpr std::string_view kPseudoFileSystems[] = {"autofs",
                                                   "binfmt_misc",
                                                   "bpf",
                                                   "cgroup",
                                                   "cgroup2",
                                                   "configfs",
                                                   "debugfs",
                                                   "devpts",
                                                   "devtmpfs",
                                                   "efivarfs",
                                                   "fuse.gvfsd-fuse",
                                                   "fuse.portal",
                                                   "fusectl",
                                                   "hugetlbfs",
                                                   "mqueue",
                                                   "nsfs",
                                                   "proc",
                                                   "pstore",
                                                   "ramfs",
                                                   "rpc_pipefs",
                                                   "securityfs",
                                                   "sysfs",
                                                   "tmpfs",
                                                   "tracefs"};

bool IsVolumePath(std::string_view path)
{
    const PathStyle style = HostPathStyle();
    return std::any_of(std::begin(kVolumeRoots), std::end(kVolumeRoots),
                       [&](std::string_view root) { return IsAtOrBelowFolder(path, root, style); });
}

bool IsPseudoFileSystem(std::string_view type)
{
    return std::find(std::begin(kPseudoFileSystems), std::end(kPseudoFileSystems), type) !=
        std::end(kPseudoFileSystems);
}

std::string WithoutTrailingSlashes(std::string path)
{
    // The size limit keeps "/" itself from becoming an empty path.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

std::vector<Volume> MountedVolumes()
{
    return VolumesInMountTable("/proc/self/mounts");
}

std::vector<Volume> VolumesInMountTable(const std::string& mountTable)
{
    std::vector<Volume> volumes;
    const std::unique_ptr<FILE, MountTableCloser> table(setmntent(mountTable.c_str(), "r"));
    if (!table)
        return volumes;
    // getmntent_r has already turned the table's octal escapes (\040 for a blank, ...)
    // back into the bytes they stand for.
    // Room for a line with two paths of PATH_MAX and its options.
    mntent entry;
    std::vector<char> buffer(16384);
    while (getmntent_r(table.get(), &entry, buffer.data(), static_cast<int>(buffer.size()))) {
        const std::string path = WithoutTrailingSlashes(entry.mnt_dir);
        if (!IsVolumePath(path) || IsPseudoFileSystem(entry.mnt_type))
            continue;
        if (std::any_of(volumes.begin(), volumes.end(),
                        [&path](const Volume& known) { return known.MountPath == path; }))
            continue;
        volumes.push_back({path, std::string(NameAfterLastSeparator(path, HostPathStyle()))});
    }
    return volumes;
}

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return WithoutTrailingSlashes(home);
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        return WithoutTrailingSlashes(user->pw_dir);
    return {};
}

}  // namespace tallywise
