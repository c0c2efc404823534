#include "ui/paths/folder_paths.h"

#include "platform/path_style.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Trailing separators, "\\" or "/" as Windows takes both, leave the base; the folder is read
// as it was given.
TEST(FolderPathsWin32, TrailingSeparatorsLeaveTheBase)
{
    struct Case {
        std::string folder, base;
    };
    const std::vector<Case> cases = {
        {"C:\\", "C:"},
        {"C:\\Users\\ann", "C:\\Users\\ann"},
        {"C:\\Users\\ann\\\\", "C:\\Users\\ann"},
        {"Z:\\tmp/", "Z:\\tmp"},
        {"\\\\server\\share\\", "\\\\server\\share"},
    };
    for (const Case& c : cases) {
        const tallywise::FolderPaths paths = tallywise::PathsOf(c.folder);
        EXPECT_EQ(paths.base, c.base) << c.folder;
        EXPECT_EQ(paths.open, c.folder);
    }
    EXPECT_EQ(tallywise::StartFolder(), "C:\\");
    EXPECT_EQ(tallywise::StartRoot("D:\\"), "C:\\");
    EXPECT_EQ(tallywise::StartRoot(std::nullopt), "C:\\");
    EXPECT_EQ(tallywise::Separator(tallywise::HostPathStyle()), '\\');
}
