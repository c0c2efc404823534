/*
 * Sets up folders with chosen attributes and checks what the listing shows of them, how it
 * describes a folder it cannot read, and when it says that a folder may have subfolders. Most
 * tests go through VisibleEntries, which gathers the callback's entries into a map so that they
 * can be compared whatever order the system lists them in. Errors are compared as text through
 * ErrorText, which gives "no error" when the call succeeds.
 */
#include "platform/folder_listing.h"
#include "platform/system_message_win32.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

using tallywise::EntryKind;
using tallywise::test::ErrorText;
using tallywise::test::TestDir;

namespace {

// Returns void because ASSERT_TRUE leaves the function with a bare return. A failure ends only
// this helper; the calling test goes on, already marked as failed.
void SetAttributes(const std::string& path, DWORD attributes)
{
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), attributes)) << path;
}

std::map<std::string, EntryKind> VisibleEntries(const std::string& folder)
{
    std::map<std::string, EntryKind> seen;
    tallywise::ForEachVisibleEntry(folder, [&seen](std::string_view name, EntryKind kind) {
        // A name reported twice makes emplace fail and the test with it; a plain assignment into
        // the map would hide the duplicate.
        EXPECT_TRUE(seen.emplace(std::string(name), kind).second) << name;
    });
    return seen;
}

std::string Lower(std::string text)
{
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF, and char may be signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Files are left out when hidden, system or volume labels; folders only when hidden. A
// leading dot hides nothing on Windows.
TEST(FolderListingWin32, AttributesDecideWhatIsVisible)
{
    struct Case {
        const char* name;
        bool folder;
        DWORD attributes;
        bool visible;
    };
    const Case cases[] = {
        {"plain.txt", false, FILE_ATTRIBUTE_NORMAL, true},
        {"read-only.txt", false, FILE_ATTRIBUTE_READONLY, true},
        {"archive.txt", false, FILE_ATTRIBUTE_ARCHIVE, true},
        {".dotted.txt", false, FILE_ATTRIBUTE_NORMAL, true},
        {"hidden.txt", false, FILE_ATTRIBUTE_HIDDEN, false},
        {"system.txt", false, FILE_ATTRIBUTE_SYSTEM, false},
        {"folder", true, FILE_ATTRIBUTE_NORMAL, true},
        {"read-only folder", true, FILE_ATTRIBUTE_READONLY, true},
        {"system folder", true, FILE_ATTRIBUTE_SYSTEM, true},
        {"hidden folder", true, FILE_ATTRIBUTE_HIDDEN, false},
    };
    TestDir dir;
    std::map<std::string, EntryKind> expected;
    for (const Case& c : cases) {
        if (c.folder)
            dir.createDir(c.name);
        else
            dir.createFile(c.name);
        // Attributes come after creation and replace the whole set, so FILE_ATTRIBUTE_NORMAL also
        // clears the archive bit that a new file usually gets.
        SetAttributes(dir / c.name, c.attributes);
        if (c.visible)
            expected.emplace(c.name, c.folder ? EntryKind::Folder : EntryKind::File);
    }

    EXPECT_EQ(VisibleEntries(dir.path()), expected);
}

TEST(FolderListingWin32, DriveRootIsListedThroughItsOwnBackslash)
{
    char windows[MAX_PATH + 1] = {};
    // More than three characters means that a name follows the drive root. The check also catches
    // failure, for which the function returns 0.
    ASSERT_GT(GetWindowsDirectoryA(windows, sizeof windows), 3u);
    const std::string root(windows, 3);  // "C:\"
    // For "C:\Windows" this gives "windows". Both sides are lowered because the reported path and
    // the listed name may differ in case.
    const std::string windowsName = Lower(windows + 3);

    bool found = false;
    for (const auto& [name, kind] : VisibleEntries(root))
        found = found || (Lower(name) == windowsName && kind == EntryKind::Folder);
    EXPECT_TRUE(found) << "no folder " << windowsName << " in " << root;
    EXPECT_TRUE(tallywise::MayHaveSubfolders(root));
}

TEST(FolderListingWin32, UnreadableFolderGivesTheSystemsDescriptionAndThePath)
{
    TestDir dir;
    dir.createDir("empty");
    dir.createFile("file.txt");
    // Never created, so the listing and CheckFolder must both give the same message, ending in
    // this path.
    const std::string gone = dir / "gone";
    const std::string file = dir / "file.txt";
    const std::string notFound = tallywise::SystemMessage(ERROR_PATH_NOT_FOUND) + ": " + gone;

    EXPECT_EQ(ErrorText([&] { VisibleEntries(gone); }), notFound);
    EXPECT_EQ(ErrorText([&] { tallywise::CheckFolder(gone); }), notFound);
    // The system's code for listing a file is not fixed here. The text must only end with the path
    // and have some description before it: the 2 stands for the colon and the space.
    const std::string notAFolder = ErrorText([&] { VisibleEntries(file); });
    EXPECT_TRUE(notAFolder.ends_with(": " + file)) << notAFolder;
    EXPECT_GT(notAFolder.size(), file.size() + 2) << notAFolder;
    EXPECT_EQ(ErrorText([&] { tallywise::CheckFolder(dir / "empty"); }), "no error");
    // An empty folder is no error and yields nothing, not even the "." and ".." entries that
    // Windows reports.
    EXPECT_TRUE(VisibleEntries(dir / "empty").empty());
}

// The answer is exact for small folders; a folder too big to read to its end may have one.
TEST(FolderListingWin32, MayHaveSubfoldersLooksForVisibleFolders)
{
    TestDir dir;
    dir.createDir("empty");
    dir.createDir("files only");
    dir.createFile("files only\\a.txt");
    dir.createDir("hidden only\\inner");
    // Only the inner folder is hidden, so the outer one can be opened but has nothing visible to
    // offer.
    SetAttributes(dir / "hidden only\\inner", FILE_ATTRIBUTE_HIDDEN);
    dir.createDir("system only\\inner");
    SetAttributes(dir / "system only\\inner", FILE_ATTRIBUTE_SYSTEM);
    dir.createDir("with folder\\child");
    dir.createDir("many files");
    // None of these 300 entries is a folder, yet the expected answer is true: it shows that the
    // search gives up before the end and then answers on the cautious side.
    for (int i = 0; i < 300; ++i)
        dir.createFile("many files\\" + std::to_string(i));

    // A missing folder answers false and raises no error. The system attribute does not hide a
    // folder, so "system only" answers true.
    const std::map<std::string, bool> expected = {
        {"empty", false},      {"files only", false}, {"hidden only", false}, {"system only", true},
        {"with folder", true}, {"gone", false},       {"many files", true},
    };
    for (const auto& [name, hasSubfolder] : expected)
        EXPECT_EQ(tallywise::MayHaveSubfolders(dir / name), hasSubfolder) << name;
}
