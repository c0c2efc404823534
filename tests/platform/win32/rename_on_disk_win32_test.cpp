/*
 * Checks the Windows rename against real files: it moves a file to a free name, never over
 * something that exists, and otherwise gives the system's own message as the reason. Expected
 * reasons are built with SystemMessage from error codes, so the tests do not depend on the
 * language of Windows. After a refusal they look at the folder again to see that the files are
 * still there.
 */
#include "platform/rename_on_disk.h"
#include "platform/system_message_win32.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using tallywise::RenameOnDisk;
using tallywise::SystemMessage;
using tallywise::test::TestDir;
using Names = std::vector<std::string>;

TEST(RenameOnDiskWin32, MovesTheFileToTheFreeName)
{
    TestDir dir;
    dir.createDir("sub");
    dir.createFile("a.txt", "a");

    const tallywise::RenameResult renamed = RenameOnDisk(dir / "a.txt", dir / "b.txt");
    EXPECT_TRUE(renamed.Renamed);
    EXPECT_EQ(renamed.Reason, "");
    // The new name may lie in another folder, as long as that folder exists.
    EXPECT_TRUE(RenameOnDisk(dir / "b.txt", dir / "sub\\c.txt").Renamed);
    EXPECT_EQ(dir.names(), (Names{"sub"}));
    EXPECT_EQ(dir.content("sub\\c.txt"), "a");
}

TEST(RenameOnDiskWin32, RefusesAPathHoldingNul)
{
    TestDir dir;
    dir.createFile("a.txt", "a");
    const std::string nul(1, '\0');
    // Cut at the NUL, the first pair would rename a.txt to the free name "Trip", and the second
    // would find the real a.txt. Both would succeed under names nobody asked for.
    for (const auto& [from, to] : {std::pair{dir / "a.txt", dir / ("Trip" + nul + "X.txt")},
                                   std::pair{dir / ("a.txt" + nul + "y"), dir / "b.txt"}}) {
        const tallywise::RenameResult refused = RenameOnDisk(from, to);
        EXPECT_FALSE(refused.Renamed);
        EXPECT_EQ(refused.Reason, SystemMessage(ERROR_INVALID_NAME));
    }
    EXPECT_EQ(dir.names(), Names{"a.txt"});
    EXPECT_EQ(dir.content("a.txt"), "a");
}

// Whatever bears the new name stays as it was, and so does the file to be renamed.
TEST(RenameOnDiskWin32, NeverReplacesAnything)
{
    struct Case {
        const char* name;
        bool folder;
        DWORD attributes;
    };
    const Case targets[] = {
        {"file.txt", false, FILE_ATTRIBUTE_NORMAL},
        {"read-only.txt", false, FILE_ATTRIBUTE_READONLY},
        {"hidden.txt", false, FILE_ATTRIBUTE_HIDDEN},
        {"folder", true, FILE_ATTRIBUTE_NORMAL},
    };
    for (const Case& target : targets) {
        SCOPED_TRACE(target.name);
        // A new folder for each target keeps one case's files and attributes from affecting the
        // next.
        TestDir dir;
        dir.createFile("old.txt", "old");
        if (target.folder)
            dir.createDir(target.name);
        else
            dir.createFile(target.name, "taken");
        // Set only after the content is written, since a read-only file could no longer be opened
        // for writing.
        ASSERT_TRUE(SetFileAttributesA((dir / target.name).c_str(), target.attributes));

        const tallywise::RenameResult refused = RenameOnDisk(dir / "old.txt", dir / target.name);
        EXPECT_FALSE(refused.Renamed);
        // The reason is the same for files and folders, whatever their attributes.
        EXPECT_EQ(refused.Reason, SystemMessage(ERROR_ALREADY_EXISTS));
        EXPECT_EQ(dir.content("old.txt"), "old");
        if (!target.folder) {
            EXPECT_EQ(dir.content(target.name), "taken");
        }
    }
}

TEST(RenameOnDiskWin32, RefusalCarriesTheSystemsReason)
{
    TestDir dir;
    dir.createFile("a.txt");
    struct Case {
        std::string from, to;
        DWORD error;
    };
    // The last name fills the path to exactly MAX_PATH characters. With a folder path of 40
    // characters it has 260 - 41 = 219, and 40 + 1 + 219 = 260, while the limit of 260 includes
    // the closing NUL and so leaves room for 259.
    const Case cases[] = {
        {dir / "missing.txt", dir / "b.txt", ERROR_FILE_NOT_FOUND},
        {dir / "a.txt", dir / "no folder\\b.txt", ERROR_PATH_NOT_FOUND},
        {dir / "a.txt", dir / "what?.txt", ERROR_INVALID_NAME},
        // A path the program could not reach again: one character more than the A
        // functions take.
        {dir / "a.txt", dir / std::string(MAX_PATH - (dir.path().size() + 1), 'n'),
         ERROR_FILENAME_EXCED_RANGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const tallywise::RenameResult refused = RenameOnDisk(c.from, c.to);
        EXPECT_FALSE(refused.Renamed);
        EXPECT_EQ(refused.Reason, SystemMessage(c.error));
    }
    // All the cases share one folder, so this also shows that no failed attempt left a new name
    // behind.
    EXPECT_EQ(dir.names(), (Names{"a.txt"}));
}

// Renaming a file onto itself changes nothing and is refused, however the path is spelled;
// a change of case in the name renames it. Windows then shows the new case; Wine over a
// case-sensitive Linux folder answers success but keeps the old one.
TEST(RenameOnDiskWin32, SameFileIsRefusedUnlessItsNameChanges)
{
    TestDir dir;
    dir.createDir("dir");
    dir.createFile("dir\\a.txt", "a");
    dir.createFile("dir\\other.txt", "other");
    const std::string file = dir / "dir\\a.txt";
    // The last spelling changes case only in the folder's part of the path. The file's own name
    // stays the same, so this is no rename either.
    for (const std::string& same :
         {file, dir / "dir\\..\\dir\\a.txt", dir / "dir/a.txt", dir / "DIR\\a.txt"}) {
        SCOPED_TRACE(same);
        const tallywise::RenameResult refused = RenameOnDisk(file, same);
        EXPECT_FALSE(refused.Renamed);
        EXPECT_EQ(refused.Reason, SystemMessage(ERROR_ALREADY_EXISTS));
    }
    EXPECT_FALSE(RenameOnDisk(file, dir / "dir\\other.txt").Renamed);
    // Looked at before the change of case below, while both files must still have their first
    // names.
    EXPECT_EQ(dir.names("dir"), (Names{"a.txt", "other.txt"}));

    EXPECT_TRUE(RenameOnDisk(file, dir / "dir\\A.TXT").Renamed);
    // Holds on Wine too, where the old name remains, because names are looked up without regard to
    // case.
    EXPECT_EQ(dir.content("dir\\A.TXT"), "a");
    // Only Wine's ntdll exports this function, so finding it tells Wine from Windows.
    const bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version");
    if (!wine) {
        EXPECT_EQ(dir.names("dir"), (Names{"A.TXT", "other.txt"}));
    }
}
