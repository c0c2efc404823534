#include "engine/rename_undo.h"

#include "platform/rename_on_disk.h"
#include "tests/engine/lines_of.h"
#include "tests/engine/selected_candidates.h"
#include "tests/system_words.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tallywise {
namespace {

using Lines = std::vector<std::string>;
using test::TestDir;

// Start 1 with the default base turns a.txt, b.txt and c.txt into n1.txt, n2.txt and n3.txt.
RenameOptions Numbered(double start, const std::string& base = "n")
{
    RenameOptions options;
    options.BaseName = base;
    options.StartNumber = start;
    options.Step = 1;
    options.NumberOfDigits = 1;
    return options;
}

// Every file's content as its name: "x1.txt" holds "x1.txt".
void CreateFiles(const TestDir& dir, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        dir.createFile(name, name);
}

std::string Refused(const std::string& line, const std::string& reason)
{
    return line + "  (not renamed: " + reason + ")";
}

RenameReport Undo(DoneRenames& done, RenameProgress* progress = nullptr)
{
    RenameReport report;
    UndoRenameInto(report, done, SystemDisk(), HostPathStyle(), progress);
    return report;
}

TEST(UndoRename, RenamesEveryFileBackNewestFirst)
{
    // Each new name was vacated just before: only newest first frees each old name in time.
    TestDir dir;
    CreateFiles(dir, {"x1.txt", "x2.txt", "x3.txt"});
    // Start 0 shifts each file down by one: x1 becomes x0, x2 becomes x1 and x3 becomes x2. Undone
    // oldest first, x0 could not return to x1, which the former x2 still holds.
    RenameReport applied =
        DoRename(Numbered(0, "x"), Selected(dir, {"x1.txt", "x2.txt", "x3.txt"}), true);
    ASSERT_EQ(applied.Done.size(), 3u);
    EXPECT_EQ(dir.content("x0.txt"), "x1.txt");

    const RenameReport undone = Undo(applied.Done);
    EXPECT_EQ(LinesOf(undone.Lines),
              (Lines{"x3.txt <- x2.txt", "x2.txt <- x1.txt", "x1.txt <- x0.txt", "",
                     "3 file(s) renamed back."}));
    EXPECT_TRUE(undone.RefusedLines.empty());
    EXPECT_TRUE(applied.Done.empty());
    EXPECT_EQ(dir.names(), (Lines{"x1.txt", "x2.txt", "x3.txt"}));
    for (const char* name : {"x1.txt", "x2.txt", "x3.txt"})
        EXPECT_EQ(dir.content(name), name);

    // Nothing is left: a second undo renames nothing.
    EXPECT_EQ(LinesOf(Undo(applied.Done).Lines), (Lines{"", "0 file(s) renamed back."}));
}

TEST(UndoRename, RefusesFilesMovedReplacedOrWhoseOldNameIsTakenAndReplacesNothing)
{
    TestDir dir;
    CreateFiles(dir, {"a.txt", "b.txt", "c.txt", "d.txt"});
    RenameReport applied =
        DoRename(Numbered(1), Selected(dir, {"a.txt", "b.txt", "c.txt", "d.txt"}), true);
    ASSERT_EQ(applied.Done.size(), 4u);
    // Since: n1.txt moved away, n2.txt replaced by another file as an editor saves one, and
    // c.txt taken by a newcomer.
    std::filesystem::rename(dir / "n1.txt", dir / "moved.txt");
    dir.createFile("saved.tmp", "impostor");
    std::filesystem::rename(dir / "saved.tmp", dir / "n2.txt");
    dir.createFile("c.txt", "newcomer");

    const RenameReport undone = Undo(applied.Done);
    EXPECT_EQ(LinesOf(undone.Lines),
              (Lines{"d.txt <- n4.txt", Refused("c.txt <- n3.txt", test::NameTakenWords()),
                     Refused("b.txt <- n2.txt", kRenamedFileReplaced),
                     Refused("a.txt <- n1.txt", kRenamedFileGone), "", "1 file(s) renamed back."}));
    EXPECT_EQ(undone.RefusedLines, (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(dir.names(), (Lines{"c.txt", "d.txt", "moved.txt", "n2.txt", "n3.txt"}));
    EXPECT_EQ(dir.content("c.txt"), "newcomer");
    EXPECT_EQ(dir.content("n3.txt"), "c.txt");
    EXPECT_EQ(dir.content("n2.txt"), "impostor");
    EXPECT_EQ(dir.content("moved.txt"), "a.txt");
    EXPECT_EQ(dir.content("d.txt"), "d.txt");
}

TEST(UndoRename, AfterAPartlyRefusedApplyOnlyTheRenamedGoBack)
{
    TestDir dir;
    CreateFiles(dir, {"a.txt", "b.txt", "c.txt"});
    dir.createFile("n2.txt", "taken");
    RenameReport applied = DoRename(Numbered(1), Selected(dir, {"a.txt", "b.txt", "c.txt"}), true);
    ASSERT_EQ(applied.RefusedLines, std::vector<std::size_t>{1});

    const RenameReport undone = Undo(applied.Done);
    EXPECT_EQ(LinesOf(undone.Lines),
              (Lines{"c.txt <- n3.txt", "a.txt <- n1.txt", "", "2 file(s) renamed back."}));
    EXPECT_EQ(dir.names(), (Lines{"a.txt", "b.txt", "c.txt", "n2.txt"}));
    EXPECT_EQ(dir.content("n2.txt"), "taken");
    EXPECT_EQ(dir.content("b.txt"), "b.txt");
}

// Stops the run at its first call.
struct StopAtOnce : RenameProgress {
    bool Continue(std::size_t done, std::size_t total) override
    {
        // The arguments are kept before the run is stopped, so the test can see when it was asked
        // and that it was not asked again.
        calls.emplace_back(done, total);
        return false;
    }
    std::vector<std::pair<std::size_t, std::size_t>> calls;
};

// A base name that leads into a folder below moved the files there; the undo brings them
// back up to the folder they came from.
TEST(UndoRename, FilesMovedIntoAFolderBelowComeBackUp)
{
    TestDir dir;
    CreateFiles(dir, {"a.txt", "b.txt"});
    dir.createDir("sub");
    const std::string base = std::string("sub") + Separator(HostPathStyle()) + "n";
    RenameReport applied = DoRename(Numbered(1, base), Selected(dir, {"a.txt", "b.txt"}), true);
    ASSERT_EQ(dir.names("sub"), (Lines{"n1.txt", "n2.txt"}));

    const RenameReport undone = Undo(applied.Done);
    EXPECT_EQ(LinesOf(undone.Lines),
              (Lines{"b.txt <- n2.txt", "a.txt <- n1.txt", "", "2 file(s) renamed back."}));
    EXPECT_EQ(dir.names(), (Lines{"a.txt", "b.txt", "sub"}));
    EXPECT_EQ(dir.names("sub"), Lines{});
    EXPECT_EQ(dir.content("a.txt"), "a.txt");
}

TEST(UndoRename, AStoppedUndoLosesNothingAndKeepsTheRestToUndo)
{
    TestDir dir;
    std::vector<std::string> names;
    // Numbers from 100 to 139 all have three digits, so the names sort in the order they were
    // made, and f100.txt becomes n1.txt and f139.txt n40.txt.
    for (int i = 0; i < 40; ++i)
        names.push_back("f" + std::to_string(100 + i) + ".txt");
    CreateFiles(dir, names);
    RenameReport applied = DoRename(Numbered(1), Selected(dir, names), true);
    ASSERT_EQ(applied.Done.size(), 40u);

    StopAtOnce progress;
    const RenameReport stopped = Undo(applied.Done, &progress);
    // The first question comes after 16 of the 40 renames, so a stop at the first call still
    // leaves 16 files renamed back.
    EXPECT_EQ(progress.calls, (std::vector<std::pair<std::size_t, std::size_t>>{{16, 40}}));
    // One line for each of the 16 files, then the empty line and the count, which puts the count
    // at index 17.
    ASSERT_EQ(stopped.Lines.size(), 16u + 2);
    EXPECT_EQ(stopped.Lines[0], "f139.txt <- n40.txt");
    EXPECT_EQ(stopped.Lines[17], "16 file(s) renamed back.");
    // The newest 16 are back; the 24 not reached keep their new names and stay to undo.
    ASSERT_EQ(applied.Done.size(), 24u);
    EXPECT_EQ(applied.Done.back().NewPath, dir / "n24.txt");
    EXPECT_EQ(dir.names().size(), 40u);
    for (int i = 0; i < 40; ++i) {
        const std::string old = "f" + std::to_string(100 + i) + ".txt";
        // Files 0 to 23 were not reached: f123.txt is still n24.txt. From 24 on they bear their
        // old names again, and in both cases the content is the old name.
        EXPECT_EQ(dir.content(i < 24 ? "n" + std::to_string(i + 1) + ".txt" : old), old);
    }

    const RenameReport rest = Undo(applied.Done);
    EXPECT_EQ(rest.Lines[25], "24 file(s) renamed back.");
    EXPECT_EQ(dir.names(), [&] {
        Lines sorted = names;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }());
}

}  // namespace
}  // namespace tallywise
