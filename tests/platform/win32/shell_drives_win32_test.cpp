#include "platform/com_guard.h"
#include "platform/shell_drives.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

// The system's drive is among the computer folder's items as its root, under the name the
// shell shows for it; no item is a virtual folder without a path, such as the Control Panel.
TEST(ShellDrivesWin32, AreTheFileSystemItemsOfTheComputerFolder)
{
    const tallywise::ComGuard com;
    const std::vector<tallywise::ShellDriveItem> items = tallywise::ShellDriveItems();
    char windows[MAX_PATH + 1] = {};
    ASSERT_GT(GetWindowsDirectoryA(windows, sizeof windows), 3u);
    const std::string systemRoot = {static_cast<char>(std::toupper(windows[0])), ':', '\\'};

    const auto system =
        std::find_if(items.begin(), items.end(), [&](const tallywise::ShellDriveItem& item) {
            return item.FullPath == systemRoot;
        });
    ASSERT_NE(system, items.end()) << systemRoot;
    EXPECT_NE(system->ShownName.find(systemRoot.substr(0, 2)), std::string::npos)
        << system->ShownName;
    for (const tallywise::ShellDriveItem& item : items) {
        SCOPED_TRACE(item.FullPath);
        EXPECT_FALSE(item.ShownName.empty());
        ASSERT_GE(item.FullPath.size(), 3u);
        EXPECT_EQ(item.FullPath.substr(1, 2), ":\\");
        EXPECT_NE(GetFileAttributesA(item.FullPath.c_str()), INVALID_FILE_ATTRIBUTES);
    }
}
