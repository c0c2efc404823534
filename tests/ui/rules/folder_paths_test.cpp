/*
 * Checks that PathsOf gives one path to join names to and one to open: "///" has the Base "", so
 * that adding "/x" gives "/x", but Open "/", while an empty folder stays empty in both.
 */
#include "ui/rules/folder_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FolderPaths, TrailingSlashesLeaveTheBaseAndTheRootIsOpenedAsItself)
{
    struct Case {
        std::string folder, base, open;
    };
    const std::vector<Case> cases = {
        {"/home/ann", "/home/ann", "/home/ann"},
        {"/home/ann//", "/home/ann", "/home/ann"},
        {"/", "", "/"},
        {"///", "", "/"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const tallywise::FolderPaths paths = tallywise::PathsOf(c.folder);
        EXPECT_EQ(paths.Base, c.base) << c.folder;
        EXPECT_EQ(paths.Open, c.open) << c.folder;
    }
    EXPECT_EQ(tallywise::StartFolder(), "/");
    EXPECT_EQ(tallywise::EntrySeparator(), '/');
}
