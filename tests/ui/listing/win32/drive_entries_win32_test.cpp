#include "platform/com_guard.h"
#include "ui/listing/drive_entries.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

TEST(DriveEntriesWin32, AreTheShellsDrivesWithTheirShownNames)
{
    const tallywise::ComGuard com;
    const std::vector<tallywise::DriveEntry> entries = tallywise::ReadDriveEntries();
    const auto system = std::find_if(entries.begin(), entries.end(),
                                     [](const auto& entry) { return entry.FullPath == "C:\\"; });
    ASSERT_NE(system, entries.end());
    EXPECT_NE(system->ShownName.find("C:"), std::string::npos) << system->ShownName;
}

// The first entry on the working folder's drive letter, taken in upper case; no prefix
// rule beyond the first character, so a folder the shell shows there loses to its drive.
TEST(DriveEntriesWin32, StartDriveIsTheFirstEntryOnTheWorkingFoldersLetter)
{
    const std::vector<tallywise::DriveEntry> entries = {{"System (C:)", "C:\\"},
                                                        {"Data (D:)", "D:\\"},
                                                        {"Documents", "C:\\Users\\ann\\Documents"},
                                                        {"Wine (Z:)", "Z:\\"}};
    const std::vector<std::pair<std::string, std::optional<std::size_t>>> cases = {
        {"C:\\Users\\ann\\Documents", 0},
        {"c:\\work", 0},
        {"Z:\\tmp", 3},
        {"d:", 1},
        {"E:\\", std::nullopt},
        {"\\\\server\\share", std::nullopt},
        {"", std::nullopt}};
    for (const auto& [folder, expected] : cases)
        EXPECT_EQ(tallywise::StartDriveIndex(entries, folder), expected) << folder;
    EXPECT_EQ(tallywise::StartDriveIndex({}, "C:\\"), std::nullopt);
}
