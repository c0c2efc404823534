#include "ui/listing/drive_entries.h"

#include "platform/volumes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

TEST(DriveEntries, DriveEntriesStartWithTheFileSystemAndHome)
{
    const std::vector<tallywise::DriveEntry> entries = tallywise::ReadDriveEntries();
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].ShownName, "File System");
    EXPECT_EQ(entries[0].FullPath, "/");
    EXPECT_EQ(entries[1].ShownName, "Home");
    EXPECT_EQ(entries[1].FullPath, tallywise::HomeFolder());
}

TEST(DriveEntries, StartDriveIsTheLongestLeadingPath)
{
    const std::vector<tallywise::DriveEntry> entries = {{"File System", "/"},
                                                        {"Home", "/home/ann"},
                                                        {"Disk", "/media/ann/disk"},
                                                        {"Disk 2", "/media/ann/disk2"}};
    const std::vector<std::pair<std::string, std::optional<std::size_t>>> cases = {
        {"/home/ann/docs", 1},          {"/home/ann", 1},       {"/home/anne", 0},
        {"/media/ann/disk2/x", 3},      {"/media/ann/disk", 2}, {"/", 0},
        {"relative/path", std::nullopt}};
    for (const auto& [folder, expected] : cases)
        EXPECT_EQ(tallywise::StartDriveIndex(entries, folder), expected) << folder;
    EXPECT_EQ(tallywise::StartDriveIndex({}, "/home"), std::nullopt);
}
