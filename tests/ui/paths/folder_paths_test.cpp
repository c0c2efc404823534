#include "ui/paths/folder_paths.h"

#include "platform/path_style.h"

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
        EXPECT_EQ(paths.base, c.base) << c.folder;
        EXPECT_EQ(paths.open, c.open) << c.folder;
    }
    EXPECT_EQ(tallywise::StartFolder(), "/");
    EXPECT_EQ(tallywise::StartRoot("/home/ann"), "/home/ann");
    EXPECT_EQ(tallywise::StartRoot(std::nullopt), "/");
    EXPECT_EQ(tallywise::Separator(tallywise::HostPathStyle()), '/');
}
