#include "platform/server_rights_posix.h"

#include <gtest/gtest.h>

#include <string>

namespace tallywise {
namespace {

// Lines as /proc/self/mountinfo words them: a network volume's FUSE client leaves rights to
// its server unless its super options say the kernel checks them (default_permissions); a
// local FUSE volume's daemon is no server.
constexpr const char* kTable =
    "22 1 254:1 / / rw,relatime shared:1 - ext4 /dev/vda1 rw\n"
    "61 22 0:52 / /mnt/ssh rw,nosuid,nodev,relatime shared:30 - fuse.sshfs root@host:/srv "
    "rw,user_id=0,group_id=0\n"
    "62 22 0:53 / /mnt/ssh2 rw,nosuid,nodev,relatime - fuse.sshfs me@host: "
    "rw,user_id=0,group_id=0,default_permissions,allow_other\n"
    "63 22 0:54 / /mnt/usb rw,relatime - fuseblk /dev/sdb1 "
    "rw,user_id=0,group_id=0,allow_other,blksize=4096\n"
    "64 22 0:55 / /mnt/with\\040space rw master:3 propagate_from:1 - fuse.smbnetfs smbnetfs "
    "rw,user_id=1000,group_id=1000\n"
    "65 22 0:56 / /mnt/short rw - fuse.sshfs\n";

TEST(ServerRights, AreLeftToTheServerByNetworkClientsWithoutDefaultPermissions)
{
    const struct {
        std::uint64_t mount;
        bool leftToServer;
    } cases[] = {
        {22, false},  // ext4: the kernel checks
        {61, true},  // sshfs
        {62, false},  // default_permissions
        {63, false},  // exfat-fuse, local
        {64, true},  // tags before the separator, an escaped space in the path
        {65, false},  // a line cut short
        {99, false},  // no such mount
    };
    for (const auto& c : cases)
        EXPECT_EQ(MountLeavesRightsToServer(kTable, c.mount), c.leftToServer) << c.mount;
}

}  // namespace
}  // namespace tallywise
