// The engine over the real Windows layer: Windows paths, the host's path rules and
// MoveFileA, on files in a temporary folder.
#include "engine/rename_engine.h"
#include "tests/engine/lines_of.h"

#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace tallywise {
namespace {

using Names = std::vector<std::string>;
using test::TestDir;

RenameOptions Numbered(const std::string& baseName, double start, double digits)
{
    RenameOptions options;
    options.BaseName = baseName;
    options.StartNumber = start;
    options.NumberOfDigits = digits;
    return options;
}

bool UnderWine()
{
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

// Applies options to every named file of dir, all selected, in the order given.
RenameReport Apply(const TestDir& dir, const Names& names, const RenameOptions& options)
{
    std::vector<CandidateFile> candidates;
    for (const std::string& name : names)
        candidates.push_back({dir / name, true});
    return DoRename(options, candidates, true);
}

TEST(DoRenameWin32, WorkedExampleRenamesOnDisk)
{
    TestDir dir;
    for (const char* name : {"IMG_0007.JPG", "IMG_0009.txt", "IMG_0012.jpeg"})
        dir.createFile(name, name);
    RenameOptions options = Numbered("Holiday", 1, 3);
    options.AppendString = " ";
    const std::vector<CandidateFile> candidates = {
        {dir / "IMG_0007.JPG", true}, {dir / "IMG_0009.txt", false}, {dir / "IMG_0012.jpeg", true}};

    const RenameReport report = DoRename(options, candidates, true);

    EXPECT_EQ(LinesOf(report.Lines),
              (Names{"Holiday 001.JPG <- IMG_0007.JPG", "Holiday 002.jpeg <- IMG_0012.jpeg", "",
                     "2 file(s) renamed.", "3 next new value."}));
    EXPECT_EQ(dir.names(), (Names{"Holiday 001.JPG", "Holiday 002.jpeg", "IMG_0009.txt"}));
    EXPECT_EQ(dir.content("Holiday 002.jpeg"), "IMG_0012.jpeg");
}

// MoveFileA refuses names that are still taken, so the list order decides what happens.
TEST(DoRenameWin32, NothingIsReplacedAndOrderDecides)
{
    const Names files = {"x1.txt", "x2.txt", "x3.txt"};
    {
        TestDir dir;
        for (const std::string& name : files)
            dir.createFile(name, name);
        const RenameReport report = Apply(dir, files, Numbered("x", 2, 1));
        EXPECT_EQ(report.Lines[4], "1 file(s) renamed.");
        EXPECT_EQ(report.Lines[5], "5 next new value.");
        EXPECT_EQ(dir.names(), (Names{"x1.txt", "x2.txt", "x4.txt"}));
        EXPECT_EQ(dir.content("x2.txt"), "x2.txt");
        EXPECT_EQ(dir.content("x4.txt"), "x3.txt");
    }
    {
        TestDir dir;
        for (const std::string& name : files)
            dir.createFile(name, name);
        EXPECT_EQ(Apply(dir, files, Numbered("x", 0, 1)).Lines[4], "3 file(s) renamed.");
        EXPECT_EQ(dir.names(), (Names{"x0.txt", "x1.txt", "x2.txt"}));
        EXPECT_EQ(dir.content("x0.txt"), "x1.txt");
    }
}

// A backslash in the base name moves the file into a sub-folder that exists; the line
// shows only the name.
TEST(DoRenameWin32, BackslashInTheBaseNameMovesIntoAnExistingSubfolder)
{
    TestDir dir;
    dir.createDir("sub");
    dir.createFile("a.txt");
    dir.createFile("b.txt");
    const RenameReport moved = Apply(dir, {"a.txt"}, Numbered("sub\\pic", 1, 2));
    EXPECT_EQ(moved.Lines[0], "pic01.txt <- a.txt");
    EXPECT_EQ(moved.Lines[2], "1 file(s) renamed.");
    EXPECT_EQ(dir.names("sub"), (Names{"pic01.txt"}));

    EXPECT_EQ(Apply(dir, {"b.txt"}, Numbered("missing\\pic", 1, 2)).Lines[2], "0 file(s) renamed.");
    EXPECT_TRUE(dir.exists("b.txt"));
}

// What Windows makes of names that Linux keeps as given.
TEST(DoRenameWin32, WindowsNameRules)
{
    {
        // A change of letter case alone is a rename. Wine answers it as done but keeps the
        // old spelling on disk.
        TestDir dir;
        dir.createFile("a1.txt");
        EXPECT_EQ(Apply(dir, {"a1.txt"}, Numbered("A", 1, 1)).Lines[2], "1 file(s) renamed.");
        EXPECT_EQ(dir.names(), (Names{UnderWine() ? "a1.txt" : "A1.txt"}));
    }
    {
        // An empty replacement extension leaves a lone dot in the line; Windows drops the
        // trailing dot from the name on disk.
        TestDir dir;
        dir.createFile("a.txt");
        RenameOptions options = Numbered("Holiday ", 1, 3);
        options.ChangeExtensions = true;
        const RenameReport report = Apply(dir, {"a.txt"}, options);
        EXPECT_EQ(report.Lines[0], "Holiday 001. <- a.txt");
        EXPECT_EQ(report.Lines[2], "1 file(s) renamed.");
        EXPECT_EQ(dir.names(), (Names{"Holiday 001"}));
    }
    {
        // A name that is already the file's own is refused, as on Linux: nothing would
        // change, though MoveFileA would answer it as done.
        TestDir dir;
        dir.createFile("x1.txt");
        EXPECT_EQ(Apply(dir, {"x1.txt"}, Numbered("x", 1, 1)).Lines[2], "0 file(s) renamed.");
        EXPECT_EQ(dir.names(), (Names{"x1.txt"}));
    }
}

}  // namespace
}  // namespace tallywise
