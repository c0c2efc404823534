/*
 * Checks that PathsOf keeps the folder unchanged in Open and drops its trailing backslashes in
 * Base, and what the start folder and separator are on Windows.
 */
#include "ui/rules/folder_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Only backslashes end the base; the folder is read as it was given.
TEST(FolderPathsWin32, TrailingBackslashesLeaveTheBase)
{
    struct Case {
        std::string folder, base;
    };
    // Two backslashes at the end go as one does, a final slash stays, and the leading pair of a
    // network path is kept.
    const std::vector<Case> cases = {
        {"C:\\", "C:"},
        {"C:\\Users\\ann", "C:\\Users\\ann"},
        {"C:\\Users\\ann\\\\", "C:\\Users\\ann"},
        {"Z:\\tmp/", "Z:\\tmp/"},
        {"\\\\server\\share\\", "\\\\server\\share"},
    };
    for (const Case& c : cases) {
        const tallywise::FolderPaths paths = tallywise::PathsOf(c.folder);
        EXPECT_EQ(paths.Base, c.base) << c.folder;
        EXPECT_EQ(paths.Open, c.folder);
    }
    EXPECT_EQ(tallywise::StartFolder(), "C:\\");
    EXPECT_EQ(tallywise::EntrySeparator(), '\\');
}
