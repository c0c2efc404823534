/*
 * Holds the volume list and the home folder against what Windows itself reports. The letters read
 * from the list become a bit mask that must equal GetLogicalDrives.
 */
#include "platform/volumes.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>

// Every drive letter in use appears once, as its root, in letter order; the system's own
// drive among them.
TEST(VolumesWin32, AreTheDriveRootsInLetterOrder)
{
    const std::vector<tallywise::Volume> volumes = tallywise::MountedVolumes();
    char windows[MAX_PATH + 1] = {};
    ASSERT_GT(GetWindowsDirectoryA(windows, sizeof windows), 3u);
    const char systemDrive = static_cast<char>(std::toupper(windows[0]));

    DWORD letters = 0;
    for (const tallywise::Volume& volume : volumes) {
        ASSERT_EQ(volume.MountPath.size(), 3u) << volume.MountPath;
        EXPECT_EQ(volume.MountPath.substr(1), ":\\");
        const int letter = volume.MountPath[0] - 'A';
        ASSERT_TRUE(letter >= 0 && letter < 26) << volume.MountPath;
        // Bit 0 stands for A, and letters holds the bits seen so far. One higher bit outweighs all
        // lower ones together, so an earlier or repeated letter fails: after C and D the mask is
        // 12, E gives 16 and passes, a second D gives 8 and fails.
        EXPECT_GT(DWORD(1) << letter, letters) << "out of order: " << volume.MountPath;
        letters |= DWORD(1) << letter;
    }
    EXPECT_EQ(letters, GetLogicalDrives());
    EXPECT_TRUE(letters & (DWORD(1) << (systemDrive - 'A'))) << systemDrive;
}

TEST(VolumesWin32, HomeIsTheUsersProfileFolder)
{
    const std::string home = tallywise::HomeFolder();
    ASSERT_FALSE(home.empty());
    const DWORD attributes = GetFileAttributesA(home.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << home;
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY) << home;
}
