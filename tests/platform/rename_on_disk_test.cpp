#include "platform/rename_on_disk.h"
#include "platform/rename_strategies.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallywise {
namespace {

using test::TestDir;
using Names = std::vector<std::string>;

class EveryStrategy : public testing::TestWithParam<RenameStrategy> {
protected:
    bool rename(const std::string& from, const std::string& to)
    {
        return RenameOnDiskFrom(GetParam(), m_dir / from, m_dir / to).Renamed;
    }
    TestDir m_dir;
};

TEST_P(EveryStrategy, RenamesToAFreeName)
{
    m_dir.createFile("old.txt", "data");
    EXPECT_TRUE(rename("old.txt", "new.txt"));
    EXPECT_EQ(m_dir.names(), Names{"new.txt"});
    EXPECT_EQ(m_dir.content("new.txt"), "data");
}

TEST_P(EveryStrategy, NeverReplacesAFileOrFolder)
{
    m_dir.createFile("old.txt", "old");
    m_dir.createFile("taken.txt", "taken");
    m_dir.createDir("folder");
    EXPECT_FALSE(rename("old.txt", "taken.txt"));
    EXPECT_FALSE(rename("old.txt", "folder"));
    EXPECT_EQ(m_dir.names(), (Names{"folder", "old.txt", "taken.txt"}));
    EXPECT_EQ(m_dir.content("old.txt"), "old");
    EXPECT_EQ(m_dir.content("taken.txt"), "taken");
}

TEST_P(EveryStrategy, NeverReplacesABrokenLink)
{
    m_dir.createFile("old.txt", "old");
    m_dir.createLink("nowhere", "link");
    EXPECT_FALSE(rename("old.txt", "link"));
    EXPECT_EQ(m_dir.names(), (Names{"link", "old.txt"}));
}

TEST_P(EveryStrategy, RefusesAMissingFileOrFolder)
{
    m_dir.createFile("old.txt");
    EXPECT_FALSE(rename("gone.txt", "new.txt"));
    EXPECT_FALSE(rename("old.txt", "missing/new.txt"));
    EXPECT_EQ(m_dir.names(), Names{"old.txt"});
}

TEST_P(EveryStrategy, RefusesAPathHoldingNul)
{
    // The system would take each path only up to its NUL: "n" for the new one.
    m_dir.createFile("a.txt", "a");
    const std::string nul("\0", 1);
    const RenameResult newHoldsNul =
        RenameOnDiskFrom(GetParam(), m_dir / "a.txt", m_dir / ("n" + nul + "1.txt"));
    const RenameResult oldHoldsNul =
        RenameOnDiskFrom(GetParam(), m_dir / ("a.txt" + nul + "x"), m_dir / "n");
    EXPECT_FALSE(newHoldsNul.Renamed);
    EXPECT_EQ(newHoldsNul.Reason, "Invalid argument");
    EXPECT_FALSE(oldHoldsNul.Renamed);
    EXPECT_EQ(oldHoldsNul.Reason, "Invalid argument");
    EXPECT_EQ(m_dir.names(), Names{"a.txt"});
    EXPECT_EQ(m_dir.content("a.txt"), "a");
}

TEST_P(EveryStrategy, MovesALinkItselfNotItsTarget)
{
    m_dir.createFile("target.txt", "t");
    m_dir.createLink("target.txt", "link");
    EXPECT_TRUE(rename("link", "renamed"));
    EXPECT_EQ(m_dir.names(), (Names{"renamed", "target.txt"}));
    EXPECT_EQ(m_dir.content("renamed"), "t");
}

INSTANTIATE_TEST_SUITE_P(RenameOnDisk, EveryStrategy,
                         testing::Values(RenameStrategy::NoReplaceFlag,
                                         RenameStrategy::LinkThenUnlink,
                                         RenameStrategy::CheckedRename),
                         [](const testing::TestParamInfo<RenameStrategy>& info) {
                             switch (info.param) {
                             case RenameStrategy::NoReplaceFlag:
                                 return "NoReplaceFlag";
                             case RenameStrategy::LinkThenUnlink:
                                 return "LinkThenUnlink";
                             case RenameStrategy::CheckedRename:
                                 return "CheckedRename";
                             }
                             return "Unknown";
                         });

TEST(RenameOnDisk, UsesTheHostRename)
{
    TestDir dir;
    dir.createFile("a", "a");
    dir.createFile("b", "b");
    const RenameResult refused = RenameOnDisk(dir / "a", dir / "b");
    EXPECT_FALSE(refused.Renamed);
    EXPECT_EQ(refused.Reason, "File exists");
    const RenameResult renamed = RenameOnDisk(dir / "a", dir / "c");
    EXPECT_TRUE(renamed.Renamed);
    EXPECT_EQ(renamed.Reason, "");
    EXPECT_EQ(dir.names(), (Names{"b", "c"}));
}

}  // namespace
}  // namespace tallywise
