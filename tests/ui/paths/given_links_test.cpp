#include "ui/paths/given_paths.h"

#include "platform/folder_listing.h"
#include "platform/path_style.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tallywise {
namespace {

// What path leads to as the system looks it up: its device and inode, or none.
std::pair<dev_t, ino_t> EntryAt(const std::string& path)
{
    struct stat info { };
    if (stat(path.c_str(), &info) != 0)
        return {0, 0};
    return {info.st_dev, info.st_ino};
}

std::string RealPathOf(const std::string& path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr),
                                                           &std::free);
    return real ? std::string(real.get()) : std::string();
}

// Real folders and links: each given path is spelled as the tree spells it and leads where
// the system finds the path as given leads. Links/x.jpg is a decoy that a ".." taken
// by its text after Links/lnk would lead to.
class GivenLinks : public testing::Test {
protected:
    void SetUp() override
    {
        m_dir.createDir("Shots");
        m_dir.createFile("Shots/x.jpg", "the file the system finds");
        m_dir.createDir("Shots/Inner");
        m_dir.createDir("Shots/Inner/Deeper");
        m_dir.createFile("Shots/Inner/y.jpg");
        m_dir.createDir("Links");
        m_dir.createFile("Links/x.jpg", "a decoy");
        m_dir.createLink(m_dir / "Shots/Inner", "Links/lnk");
        m_dir.createLink("../Shots/Inner", "Links/rel");
        m_dir.createLink("lnk", "Links/chain");
        m_dir.createLink("../Shots/x.jpg", "Links/file");
        m_real = RealPathOf(m_dir.path());
        ASSERT_FALSE(m_real.empty());
    }

    test::TestDir m_dir;
    std::string m_real;  // m_dir's path with every link on the way followed
};

TEST_F(GivenLinks, ADotDotAfterALinkClimbsFromWhereItLeads)
{
    struct Case {
        std::string path;  // below the test's folder
        std::string full;
    };
    const std::string given = m_dir.path();
    const Case cases[] = {
        {"Links/lnk/../x.jpg", m_real + "/Shots/x.jpg"},
        {"Links/rel/../x.jpg", m_real + "/Shots/x.jpg"},  // a relative link
        {"Links/chain/../x.jpg", m_real + "/Shots/x.jpg"},  // a link to a link
        {"Links/lnk/../../Links", m_real + "/Links"},
        {"Links/lnk/.", given + "/Links/lnk"},  // no "..": the link's spelling stays
        {"Links/lnk/Deeper/../y.jpg", given + "/Links/lnk/y.jpg"},
        {"Links/file", given + "/Links/file"},  // the link, not the file it leads to
    };
    for (const Case& c : cases) {
        const std::string full =
            FullPathOf(c.path, m_dir.path(), PosixPathStyle(), &FolderBehindLink);
        EXPECT_EQ(full, c.full) << c.path;
        EXPECT_EQ(EntryAt(full), EntryAt(m_dir / c.path)) << c.path;
        EXPECT_NE(EntryAt(full), EntryAt("")) << c.path;
    }
}

TEST_F(GivenLinks, TheFilesSelectedAreTheFilesThePathsName)
{
    const std::optional<OpenTarget> climbed =
        OpenTargetOf({m_dir / "Links/lnk/../x.jpg", m_dir / "Links/file"}, "/", PosixPathStyle(),
                     &KindAt, &FolderBehindLink);
    ASSERT_TRUE(climbed);
    EXPECT_EQ(climbed->folder, m_real + "/Shots");
    EXPECT_EQ(climbed->selectedNames, std::vector<std::string>{"x.jpg"});

    const std::optional<OpenTarget> link =
        OpenTargetOf({m_dir / "Links/file"}, "/", PosixPathStyle(), &KindAt, &FolderBehindLink);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->folder, m_dir / "Links");
    EXPECT_EQ(link->selectedNames, std::vector<std::string>{"file"});
}

}  // namespace
}  // namespace tallywise
