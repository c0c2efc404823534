#pragma once

// An exFAT volume made for a test and mounted through FUSE (exfat-fuse) at "exfat" in the
// test's folder: a file system that counts a name's length in UTF-16 units, finds names
// without regard to case by its own up-case table, letters beyond ASCII too, and refuses
// the no-replace flag and hard links. exfat-fuse mounts block devices only, so its image
// is handed to it through a loop device, which takes root.
#include "tests/platform/fat_volume.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace tallywise::test {

class ExfatVolume : public testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "a loop device for the exFAT image takes root: no exFAT volume mounts";
        if (access("/dev/fuse", R_OK | W_OK) != 0)
            GTEST_SKIP() << "/dev/fuse is missing: no FUSE volume mounts";
        const std::string mkfs = FindProgram("mkfs.exfat");
        const std::string exfat = FindProgram("mount.exfat-fuse");
        m_losetup = FindProgram("losetup");
        m_fusermount = FindProgram("fusermount");
        if (m_fusermount.empty())
            m_fusermount = FindProgram("fusermount3");
        if (mkfs.empty() || exfat.empty() || m_losetup.empty() || m_fusermount.empty())
            GTEST_SKIP() << "mkfs.exfat, mount.exfat-fuse, losetup or fusermount is missing "
                            "(Debian packages exfatprogs, exfat-fuse, mount, fuse3): no exFAT "
                            "volume mounts";
        const std::string image = m_dir / "exfat.img";
        const int fd = open(image.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        ASSERT_TRUE(fd >= 0 && ftruncate(fd, 8 << 20) == 0) << "no room for the exFAT image";
        close(fd);
        ASSERT_EQ(RunQuietly({mkfs, image}), 0) << "mkfs.exfat failed";
        m_loop = loopDeviceFor(image);
        if (m_loop.empty())
            GTEST_SKIP() << "no loop device could be had for the exFAT image";
        m_dir.createDir("exfat");
        ASSERT_EQ(RunQuietly({exfat, m_loop, m_dir / "exfat"}), 0)
            << "exfat-fuse could not mount the exFAT image";
        m_mounted = true;
    }

    void TearDown() override
    {
        if (m_mounted) {
            EXPECT_EQ(RunQuietly({m_fusermount, "-u", m_dir / "exfat"}), 0)
                << "the exFAT volume stays mounted";
        }
        if (!m_loop.empty()) {
            EXPECT_EQ(RunQuietly({m_losetup, "-d", m_loop}), 0) << m_loop << " stays attached";
        }
    }

    TestDir m_dir;

private:
    // The loop device losetup attached image to; empty when it attached none.
    std::string loopDeviceFor(const std::string& image) const
    {
        const std::string command = m_losetup + " --find --show '" + image + "' 2>/dev/null";
        FILE* out = popen(command.c_str(), "r");
        if (!out)
            return {};
        char device[256] = {};
        const bool read = std::fgets(device, sizeof device, out) != nullptr;
        pclose(out);
        std::string path = read ? device : "";
        while (!path.empty() && path.back() == '\n')
            path.pop_back();
        return path;
    }

    std::string m_losetup;
    std::string m_fusermount;
    std::string m_loop;
    bool m_mounted = false;
};

}  // namespace tallywise::test
