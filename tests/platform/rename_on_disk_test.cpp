#include "platform/atomic_renames_posix.h"
#include "platform/held_folder.h"
#include "platform/rename_on_disk.h"
#include "platform/rename_strategies.h"
#include "tests/platform/every_strategy.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tallywise {
namespace {

using test::RunUnprivileged;
using test::TestDir;
using Names = std::vector<std::string>;

class EveryStrategy : public test::StrategyTest {
protected:
    // Gives the whole result, for tests that check the reason as well as the outcome.
    RenameResult attempt(const std::string& from, const std::string& to)
    {
        return RenameOnDiskFrom(GetParam(), m_dir / from, m_dir / to, SystemRenameCalls());
    }
    // Drops the reason. Inside these tests the name hides the C library's rename(), so an
    // unqualified call goes through the strategy under test.
    bool rename(const std::string& from, const std::string& to)
    {
        return attempt(from, to).Renamed;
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
    // A plain POSIX rename() would succeed here and silently replace taken.txt, so the strategy
    // has to rule that out itself.
    EXPECT_FALSE(rename("old.txt", "taken.txt"));
    EXPECT_FALSE(rename("old.txt", "folder"));
    // The extra parentheses keep the preprocessor from splitting the list at its commas; braces
    // alone do not group macro arguments.
    EXPECT_EQ(m_dir.names(), (Names{"folder", "old.txt", "taken.txt"}));
    EXPECT_EQ(m_dir.content("old.txt"), "old");
    EXPECT_EQ(m_dir.content("taken.txt"), "taken");
}

TEST_P(EveryStrategy, NeverReplacesABrokenLink)
{
    m_dir.createFile("old.txt", "old");
    // The link's target does not exist, so a check that follows links would call the name free.
    // The link is still an entry that a rename could destroy.
    m_dir.createLink("nowhere", "link");
    EXPECT_FALSE(rename("old.txt", "link"));
    EXPECT_EQ(m_dir.names(), (Names{"link", "old.txt"}));
}

TEST_P(EveryStrategy, RefusesAMissingFileOrFolder)
{
    m_dir.createFile("old.txt");
    // First the old name is missing, then the new name's folder. Neither may leave anything behind
    // under the new name.
    EXPECT_FALSE(rename("gone.txt", "new.txt"));
    EXPECT_FALSE(rename("old.txt", "missing/new.txt"));
    EXPECT_EQ(m_dir.names(), Names{"old.txt"});
}

TEST_P(EveryStrategy, RefusesAPathHoldingNul)
{
    // The system would take each path only up to its NUL: "n" for the new one.
    m_dir.createFile("a.txt", "a");
    // The length is needed: built from the literal alone, the string would stop at the NUL and be
    // empty.
    const std::string nul("\0", 1);
    const RenameResult newHoldsNul = RenameOnDiskFrom(
        GetParam(), m_dir / "a.txt", m_dir / ("n" + nul + "1.txt"), SystemRenameCalls());
    // Cut at its NUL, this old path would name the existing a.txt, and the rename would succeed on
    // a file that was not asked for.
    const RenameResult oldHoldsNul = RenameOnDiskFrom(GetParam(), m_dir / ("a.txt" + nul + "x"),
                                                      m_dir / "n", SystemRenameCalls());
    EXPECT_FALSE(newHoldsNul.Renamed);
    EXPECT_EQ(newHoldsNul.Reason, "Invalid argument");
    EXPECT_FALSE(oldHoldsNul.Renamed);
    EXPECT_EQ(oldHoldsNul.Reason, "Invalid argument");
    EXPECT_EQ(m_dir.names(), Names{"a.txt"});
    EXPECT_EQ(m_dir.content("a.txt"), "a");
}

TEST_P(EveryStrategy, TheSameNameByAnyPathIsNoRename)
{
    // "./a.txt" and "sub/../a.txt" lead to the very entry under the very name.
    m_dir.createFile("a.txt", "a");
    // The folder must exist for "sub/../a.txt" to lead anywhere; otherwise the refusal would come
    // from a missing folder.
    m_dir.createDir("sub");
    for (const char* newPath : {"a.txt", "./a.txt", "sub/../a.txt"}) {
        const RenameResult result = attempt("a.txt", newPath);
        EXPECT_FALSE(result.Renamed) << newPath;
        EXPECT_EQ(result.Reason, "File exists") << newPath;
    }
    EXPECT_EQ(m_dir.names(), (Names{"a.txt", "sub"}));
    EXPECT_EQ(m_dir.content("a.txt"), "a");
}

TEST_P(EveryStrategy, SecondHardLinkIsAnotherNameAndStays)
{
    m_dir.createFile("a.txt", "a");
    // When both names are hard links to one file, POSIX rename() reports success and does nothing.
    // A strategy that trusted that answer would claim a rename while both names remain.
    ASSERT_EQ(link((m_dir / "a.txt").c_str(), (m_dir / "b.txt").c_str()), 0);
    const RenameResult result = attempt("a.txt", "b.txt");
    EXPECT_FALSE(result.Renamed);
    EXPECT_EQ(result.Reason, "File exists");
    EXPECT_EQ(m_dir.names(), (Names{"a.txt", "b.txt"}));
}

TEST_P(EveryStrategy, MovesALinkItselfNotItsTarget)
{
    m_dir.createFile("target.txt", "t");
    m_dir.createLink("target.txt", "link");
    EXPECT_TRUE(rename("link", "renamed"));
    EXPECT_EQ(m_dir.names(), (Names{"renamed", "target.txt"}));
    // This reads through the moved link. Its relative target still resolves because the link stays
    // in the same folder.
    EXPECT_EQ(m_dir.content("renamed"), "t");
}

TEST_P(EveryStrategy, StickyFolderKeepsAnotherUsersFileWhole)
{
    // In a folder with the sticky bit, only the file's owner or the folder's may take a
    // name away; anyone with write access to the file may still link it elsewhere.
    if (geteuid() != 0)
        GTEST_SKIP() << "handing files to other users takes root";
    constexpr uid_t kNobody = 65534;
    constexpr uid_t kSomeoneElse = 4321;
    // Another user needs search permission here to reach the two folders below; without it every
    // attempt would fail before the sticky bit mattered.
    chmod(m_dir.path().c_str(), 0755);
    for (const char* folder : {"shared", "nobodys"}) {
        m_dir.createDir(folder);
        // Everyone may create names in these folders, so only the sticky bit limits who may remove
        // one.
        chmod((m_dir / folder).c_str(), 01777);
    }
    ASSERT_EQ(chown((m_dir / "nobodys").c_str(), kNobody, kNobody), 0);
    // The owners are seen from the user kNobody. In "shared" that user owns neither the folder nor
    // theirs.txt and is refused, but may rename mine.txt. In "nobodys" owning the folder is
    // enough, even for a file of kSomeoneElse.
    const struct {
        const char* path;
        uid_t owner;
        bool renamed;
    } files[] = {
        {"shared/theirs.txt", kSomeoneElse, false},
        {"shared/mine.txt", kNobody, true},
        {"nobodys/theirs.txt", kSomeoneElse, true},
    };
    for (const auto& file : files) {
        m_dir.createFile(file.path, file.path);
        // Write access for all lets a non-owner make a hard link to the file even where the system
        // restricts linking. That reaches the hard case, where the new name can be made but the
        // old one cannot be taken away.
        chmod((m_dir / file.path).c_str(), 0666);
        ASSERT_EQ(chown((m_dir / file.path).c_str(), file.owner, file.owner), 0);
    }

    const int status = RunUnprivileged([&] {
        // Each wrong answer sets its own bit in the returned number: if files 0 and 2 go wrong,
        // the status is 1 | 4 = 5.
        int wrong = 0;
        for (int i = 0; i < 3; ++i) {
            const RenameResult result = attempt(files[i].path, std::string(files[i].path) + ".new");
            if (result.Renamed != files[i].renamed ||
                result.Reason != (files[i].renamed ? "" : "Operation not permitted"))
                wrong |= 1 << i;
        }
        return wrong;
    });
    EXPECT_EQ(status, 0) << "bit i set: file i answered wrongly";
    // A strategy that links first and then fails to remove the old name must take its link back,
    // or theirs.txt.new would be listed here too.
    EXPECT_EQ(m_dir.names("shared"), (Names{"mine.txt.new", "theirs.txt"}));
    EXPECT_EQ(m_dir.names("nobodys"), Names{"theirs.txt.new"});
    EXPECT_EQ(m_dir.content("shared/theirs.txt"), "shared/theirs.txt");
}

// A new name's way is followed through links and "..", and must end within the folder
// that holds the old name: a link that stays within is followed, one that leads out, alone
// or at the end of a chain, is refused, and nothing reaches the folder outside.
TEST_P(EveryStrategy, FollowsLinksOnlyWithinTheFolder)
{
    m_dir.createDir("work/sub/deeper");
    m_dir.createDir("elsewhere");
    m_dir.createLink("sub", "work/in");
    m_dir.createLink("in", "work/chainIn");
    m_dir.createLink("../elsewhere", "work/out");
    m_dir.createLink(m_dir / "elsewhere", "work/absolute");
    m_dir.createLink(m_dir / "work/sub", "work/absoluteIn");
    m_dir.createLink("out", "work/chainOut");
    // A relative target counts from the link's own folder: from work/sub, "../../elsewhere" climbs
    // past work to the folder outside.
    m_dir.createLink("../../elsewhere", "work/sub/up");
    // The way is walked, not shortened as text. "in/../n4.txt" enters work/sub and climbs back to
    // work, so it is allowed. "out/../n9.txt" would shorten to a name in work, but passes through
    // elsewhere and is refused.
    const struct {
        const char* newName;
        const char* landsIn;  // nullptr: refused as outside the folder
    } cases[] = {
        {"in/n1.txt", "work/sub"},
        {"chainIn/n2.txt", "work/sub"},
        {"absoluteIn/deeper/n3.txt", "work/sub/deeper"},
        {"in/../n4.txt", "work"},
        {"out/n5.txt", nullptr},
        {"absolute/n6.txt", nullptr},
        {"chainOut/n7.txt", nullptr},
        {"sub/up/n8.txt", nullptr},
        {"out/../n9.txt", nullptr},
    };
    for (const auto& c : cases) {
        // Each round needs a new a.txt, since the last one was renamed or removed. Its content is
        // the case's own new name, so the check below proves that this round's file arrived.
        m_dir.createFile("work/a.txt", c.newName);
        const RenameResult result = attempt("work/a.txt", std::string("work/") + c.newName);
        if (c.landsIn) {
            EXPECT_TRUE(result.Renamed) << c.newName << ": " << result.Reason;
            const std::string name = std::filesystem::path(c.newName).filename();
            EXPECT_EQ(m_dir.content(std::string(c.landsIn) + "/" + name), c.newName);
        } else {
            EXPECT_FALSE(result.Renamed) << c.newName;
            EXPECT_EQ(result.Reason, kOutsideTheFolder) << c.newName;
            std::filesystem::remove(m_dir / "work/a.txt");
        }
    }
    EXPECT_EQ(m_dir.names("elsewhere"), Names{});
    // Followed through the link, "out/../n9.txt" would end up beside work and not in elsewhere, so
    // this level is checked as well.
    EXPECT_EQ(m_dir.names(), (Names{"elsewhere", "work"}));
}

// Within a folder given apart, a file comes back up from a folder below; an old or a new
// name whose way leads out of that folder, or that does not begin with it, is refused and
// nothing moves.
TEST(RenameOnDiskWithin, MovesUpFromBelowButNeverOutOfTheFolder)
{
    TestDir dir;
    dir.createDir("work/sub");
    dir.createDir("elsewhere");
    dir.createLink("../elsewhere", "work/out");
    dir.createFile("work/sub/n1.txt", "mine");
    dir.createFile("elsewhere/n2.txt", "theirs");
    const std::string work = dir / "work/";

    // The new name lies above the folder that holds the old one. It is allowed because the limit
    // is the folder passed in, not the old name's own folder.
    const RenameResult up = RenameOnDiskWithin(work, work + "sub/n1.txt", work + "a.txt");
    EXPECT_TRUE(up.Renamed) << up.Reason;
    EXPECT_EQ(dir.content("work/a.txt"), "mine");

    // In turn: the old name leads out through a link, the new name does, and the old path does not
    // begin with the folder. The second case uses the a.txt that the rename above has just put
    // there.
    const struct {
        std::string oldPath;
        std::string newPath;
    } outside[] = {
        {work + "out/n2.txt", work + "b.txt"},
        {work + "a.txt", work + "out/a.txt"},
        {dir / "elsewhere/n2.txt", work + "c.txt"},
    };
    for (const auto& c : outside) {
        const RenameResult result = RenameOnDiskWithin(work, c.oldPath, c.newPath);
        EXPECT_FALSE(result.Renamed) << c.oldPath;
        EXPECT_EQ(result.Reason, kOutsideTheFolder) << c.oldPath;
    }
    EXPECT_EQ(dir.names("elsewhere"), Names{"n2.txt"});
    EXPECT_EQ(dir.names("work"), (Names{"a.txt", "out", "sub"}));
}

// GoogleTest runs the TEST_P tests only through an instantiation; StrategyName supplies the part
// of each test's name that tells the strategies apart.
INSTANTIATE_TEST_SUITE_P(RenameOnDisk, EveryStrategy, test::AllStrategies(), test::StrategyName);

// The stat records are filled in by hand, so no case-insensitive volume is needed. Paths count as
// one entry respelled when device and inode agree, the file has a single link and the last name
// differs. With two links, the spellings could be two separate entries.
TEST(RenameOnDisk, SameEntryUnderAnotherSpellingIsDecidedByPathsAndIdentity)
{
    const struct {
        const char* what;
        const char* newPath;
        dev_t newDevice;
        ino_t newInode;
        nlink_t links;
        bool respelled;
    } cases[] = {
        {"case-only change on a case-insensitive volume", "/p/Holiday1.jpg", 1, 7, 1, true},
        {"case-only change by another path", "/p/./Holiday1.jpg", 1, 7, 1, true},
        {"identical path is no rename", "/p/holiday1.jpg", 1, 7, 1, false},
        {"the same name by another path is no rename", "/p/./holiday1.jpg", 1, 7, 1, false},
        {"nor through another folder", "/q/../p/holiday1.jpg", 1, 7, 1, false},
        {"a second hard link is another name", "/p/Holiday1.jpg", 1, 7, 2, false},
        {"another file", "/p/Holiday1.jpg", 1, 8, 1, false},
        {"same inode number on another device", "/p/Holiday1.jpg", 2, 7, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        struct stat oldInfo = {};
        oldInfo.st_dev = 1;
        oldInfo.st_ino = 7;
        oldInfo.st_nlink = c.links;
        struct stat newInfo = {};
        newInfo.st_dev = c.newDevice;
        newInfo.st_ino = c.newInode;
        // One inode has one link count, so when both records describe device 1, inode 7, they must
        // agree: the hard link case gives 2 on both sides. A different file gets 1.
        newInfo.st_nlink = c.newDevice == 1 && c.newInode == 7 ? c.links : 1;
        EXPECT_EQ(IsSameEntryRespelled("/p/holiday1.jpg", c.newPath, oldInfo, newInfo),
                  c.respelled);
    }
}

TEST(RenameOnDisk, UsesTheHostRename)
{
    TestDir dir;
    dir.createFile("a", "a");
    dir.createFile("b", "b");
    const RenameResult refused = RenameOnDisk(dir / "a", dir / "b");
    EXPECT_FALSE(refused.Renamed);
    EXPECT_EQ(refused.Reason, "File exists");
    // Starts from the same "a", so it also depends on the refusal above having left that file in
    // place.
    const RenameResult renamed = RenameOnDisk(dir / "a", dir / "c");
    EXPECT_TRUE(renamed.Renamed);
    EXPECT_EQ(renamed.Reason, "");
    EXPECT_EQ(dir.names(), (Names{"b", "c"}));
}

// The test's own folder takes the no-replace flag (or links); the probe leaves nothing.
TEST(RenamesRefuseAtomically, WhereTheFlagOrLinksWorkAndLeavesTheFolderAsItWas)
{
    TestDir dir;
    dir.createFile("a.txt", "a");
    const int folder = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    EXPECT_TRUE(RenamesRefuseAtomically(folder));
    close(folder);
    EXPECT_TRUE(RenamesInHeldFolderRefuseTakenNames(*HeldFolder::Open(dir.path())));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"a.txt"});
}

}  // namespace
}  // namespace tallywise
