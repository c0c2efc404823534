// DoRename on what only POSIX has: names of any bytes, "/" in a new name, links that lead
// out of the folder, the kernel's reasons for each refusal and folders without rights.
#include "engine/rename_engine.h"

#include "platform/rename_on_disk.h"
#include "tests/engine/disk_with.h"
#include "tests/engine/lines_of.h"
#include "tests/engine/numbered_options.h"
#include "tests/engine/selected_candidates.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

namespace tallywise {
namespace {

using Lines = std::vector<std::string>;
using test::RunUnprivileged;
using test::TestDir;

TEST(DoRename, NameThatIsNotUtf8KeepsItsBytes)
{
    TestDir dir;
    const std::string odd = "p\xff\xfe.raw";
    dir.createFile(odd, "raw");
    const Lines lines =
        LinesOf(DoRename(With(5, 1, 2, "shot\xe9", "_"), Selected(dir, {odd}), true).Lines);
    EXPECT_EQ(lines[0], "shot\xe9_05.raw <- p\xff\xfe.raw");
    EXPECT_EQ(lines[2], "1 file(s) renamed.");
    EXPECT_EQ(dir.names(), Lines{"shot\xe9_05.raw"});
    EXPECT_EQ(dir.content("shot\xe9_05.raw"), "raw");
}

TEST(DoRename, SlashInTheBaseNameMovesIntoAnExistingSubfolderOnly)
{
    TestDir dir;
    dir.createDir("sub");
    dir.createFile("a.txt", "a");
    dir.createFile("b.txt", "b");
    const Lines moved =
        LinesOf(DoRename(With(1, 1, 1, "sub/s", ""), Selected(dir, {"a.txt"}), true).Lines);
    EXPECT_EQ(moved[0], "s1.txt <- a.txt");
    EXPECT_EQ(moved[2], "1 file(s) renamed.");
    EXPECT_EQ(dir.names("sub"), Lines{"s1.txt"});

    const Lines refused =
        LinesOf(DoRename(With(1, 1, 1, "missing/s", ""), Selected(dir, {"b.txt"}), true).Lines);
    EXPECT_EQ(refused[0], "s1.txt <- b.txt  (not renamed: No such file or directory)");
    EXPECT_EQ(refused[2], "0 file(s) renamed.");
    EXPECT_TRUE(dir.exists("b.txt"));
}

TEST(DoRename, NewNamesThatLeaveTheFolderAreRefusedInPreviewAndApply)
{
    TestDir dir;
    dir.createDir("work/sub");
    dir.createFile("work/a.txt", "a");
    dir.createFile("work/b.txt", "b");
    dir.createFile("work/c.txt", "c");
    // Links that lead out, by a relative or an absolute way, and one that stays within.
    dir.createDir("elsewhere");
    dir.createLink("../elsewhere", "work/D");
    dir.createLink(dir / "elsewhere", "work/L");
    dir.createLink("sub", "work/in");
    const std::pair<const char*, Lines> cases[] = {
        {"../up", {"up1.txt <- a.txt  (not renamed: outside the folder)"}},
        {"../../../tmp/x", {"x1.txt <- a.txt  (not renamed: outside the folder)"}},
        {"sub/../../up", {"up1.txt <- a.txt  (not renamed: outside the folder)"}},
        {"D/../esc", {"esc1.txt <- a.txt  (not renamed: outside the folder)"}},
        {"L/x", {"x1.txt <- a.txt  (not renamed: outside the folder)"}},
        {"in/../D/x", {"x1.txt <- a.txt  (not renamed: outside the folder)"}},
    };
    for (const auto& [base, lines] : cases) {
        for (const bool apply : {false, true}) {
            const RenameReport report =
                DoRename(With(1, 1, 1, base, ""), Selected(dir, {"work/a.txt"}), apply);
            EXPECT_EQ(LinesOf(report.Lines),
                      (Lines{lines[0], "", "0 file(s) renamed.", "2 next new value."}))
                << base;
            EXPECT_EQ(report.RefusedLines, std::vector<std::size_t>{0});
        }
    }
    EXPECT_EQ(dir.names(), (Lines{"elsewhere", "work"}));
    EXPECT_EQ(dir.names("elsewhere"), Lines{});
    EXPECT_EQ(dir.names("work"), (Lines{"D", "L", "a.txt", "b.txt", "c.txt", "in", "sub"}));

    // Into a folder below and back up within the folder stays allowed, through a link too.
    const RenameReport mixed =
        DoRename(With(1, 1, 1, "sub/../s", ""), Selected(dir, {"work/a.txt", "work/b.txt"}), true);
    EXPECT_EQ(mixed.Lines[3], "2 file(s) renamed.");
    EXPECT_EQ(
        LinesOf(DoRename(With(1, 1, 1, "in/t", ""), Selected(dir, {"work/c.txt"}), true).Lines)[0],
        "t1.txt <- c.txt");
    EXPECT_EQ(dir.names("work"), (Lines{"D", "L", "in", "s1.txt", "s2.txt", "sub"}));
    EXPECT_EQ(dir.names("work/sub"), Lines{"t1.txt"});
}

TEST(DoRename, RefusedRenamesAreCountedOutAndTheRunGoesOn)
{
    TestDir dir;
    dir.createFile("a.txt");
    dir.createFile("b.txt");
    dir.createFile("c.txt");
    dir.createDir("n3.txt");  // a folder holds the third name
    const RenameOptions options = With(1, 1, 1, "n", "");
    const std::vector<CandidateFile> candidates = Selected(dir, {"a.txt", "b.txt", "c.txt"});
    // A preview foresees the taken name; the too long one below only the rename meets.
    const RenameReport preview = DoRename(options, candidates, false);
    EXPECT_EQ(preview.Lines[2], "n3.txt <- c.txt  (not renamed: File exists)");
    EXPECT_EQ(preview.RefusedLines, std::vector<std::size_t>{2});
    // Only the first new name is made too long for the file system.
    const RenameOperation tooLongFirst = [&](const std::string& from, const std::string& to) {
        return RenameOnDisk(from, from == dir / "a.txt" ? to + std::string(300, 'x') : to);
    };
    const RenameReport report =
        ApplyRename(options, candidates, RenamingThrough(tooLongFirst), PosixPathStyle());
    EXPECT_EQ(LinesOf(report.Lines),
              (Lines{"n1.txt <- a.txt  (not renamed: File name too long)", "n2.txt <- b.txt",
                     "n3.txt <- c.txt  (not renamed: File exists)", "", "1 file(s) renamed.",
                     "4 next new value."}));
    EXPECT_EQ(report.RefusedLines, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(dir.names(), (Lines{"a.txt", "c.txt", "n2.txt", "n3.txt"}));
}

// Each case: the entries made (a name and 'f' for a file, 'd' a folder, 'l' a broken link),
// the options and the candidates (all selected, in this order), and the lines that the
// preview marks, exactly as the apply that follows does.
struct ForeseenCase {
    const char* what;
    std::vector<std::pair<std::string, char>> entries;
    RenameOptions options;
    std::vector<std::string> candidates;
    Lines refused;  // the marked lines, in order
};

TEST(DoRename, PreviewMarksWhatApplyRefusesLineForLine)
{
    const std::string nul("\0", 1);
    const std::string tooLong(300, 'x');
    const ForeseenCase cases[] = {
        {"a name an unselected file bears",
         {{"a.txt", 'f'}, {"b.txt", 'f'}, {"n2.txt", 'f'}},
         With(1, 1, 1, "n", ""),
         {"a.txt", "b.txt"},
         {"n2.txt <- b.txt  (not renamed: File exists)"}},
        {"names still taken when wanted, in the run's order",
         {{"x1.txt", 'f'}, {"x2.txt", 'f'}, {"x3.txt", 'f'}},
         With(2, 1, 1, "x", ""),
         {"x1.txt", "x2.txt", "x3.txt"},
         {"x2.txt <- x1.txt  (not renamed: File exists)",
          "x3.txt <- x2.txt  (not renamed: File exists)"}},
        {"names vacated by the run before they are wanted",
         {{"x1.txt", 'f'}, {"x2.txt", 'f'}, {"x3.txt", 'f'}},
         With(0, 1, 1, "x", ""),
         {"x1.txt", "x2.txt", "x3.txt"},
         {}},
        {"two files given one name: the later one",
         {{"a.txt", 'f'}, {"b.txt", 'f'}},
         With(7, 0, 1, "n", ""),
         {"a.txt", "b.txt"},
         {"n7.txt <- b.txt  (not renamed: File exists)"}},
        {"a folder or a broken link bears the name",
         {{"a.txt", 'f'}, {"b.txt", 'f'}, {"n1.txt", 'd'}, {"n2.txt", 'l'}},
         With(1, 1, 1, "n", ""),
         {"a.txt", "b.txt"},
         {"n1.txt <- a.txt  (not renamed: File exists)",
          "n2.txt <- b.txt  (not renamed: File exists)"}},
        {"a missing sub-folder",
         {{"a.txt", 'f'}},
         With(1, 1, 1, "missing/n", ""),
         {"a.txt"},
         {"n1.txt <- a.txt  (not renamed: No such file or directory)"}},
        {"a sub-folder that is a file",
         {{"a.txt", 'f'}, {"f", 'f'}},
         With(1, 1, 1, "f/n", ""),
         {"a.txt"},
         {"n1.txt <- a.txt  (not renamed: Not a directory)"}},
        {"into a sub-folder, taken there",
         {{"a.txt", 'f'}, {"b.txt", 'f'}, {"sub", 'd'}, {"sub/n2.txt", 'f'}},
         With(1, 1, 1, "sub/n", ""),
         {"a.txt", "b.txt"},
         {"n2.txt <- b.txt  (not renamed: File exists)"}},
        {"a name too long for the file system",
         {{"a.txt", 'f'}},
         With(1, 1, 1, tooLong, ""),
         {"a.txt"},
         {tooLong + "1.txt <- a.txt  (not renamed: File name too long)"}},
        {"a NUL byte",
         {{"a.txt", 'f'}},
         With(1, 1, 1, "n" + nul, ""),
         {"a.txt"},
         {"n" + nul + "1.txt <- a.txt  (not renamed: Invalid argument)"}},
        {"the same name",
         {{"n1.txt", 'f'}},
         With(1, 1, 1, "./n", ""),
         {"n1.txt"},
         {"n1.txt <- n1.txt  (not renamed: File exists)"}},
        {"a file gone before the run, and one listed twice",
         {{"a.txt", 'f'}},
         With(1, 1, 1, "n", ""),
         {"gone.txt", "a.txt", "a.txt"},
         {"n1.txt <- gone.txt  (not renamed: No such file or directory)",
          "n3.txt <- a.txt  (not renamed: No such file or directory)"}},
        {"outside the folder",
         {{"a.txt", 'f'}},
         With(1, 1, 1, "../n", ""),
         {"a.txt"},
         {"n1.txt <- a.txt  (not renamed: outside the folder)"}},
    };
    for (const ForeseenCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestDir top;
        top.createDir("work");
        const std::string work = top / "work";
        for (const auto& [name, kind] : c.entries) {
            const std::string entry = "work/" + name;
            if (kind == 'd')
                top.createDir(entry);
            else if (kind == 'l')
                top.createLink(top / "nowhere", entry);
            else
                top.createFile(entry, name);
        }
        std::vector<CandidateFile> candidates;
        for (const std::string& name : c.candidates)
            candidates.push_back({work + "/" + name, true});
        const Lines before = top.names("work");

        const RenameReport preview = DoRename(c.options, candidates, false);
        EXPECT_EQ(top.names("work"), before);
        Lines marked;
        for (const std::size_t line : preview.RefusedLines)
            marked.push_back(preview.Lines[line]);
        EXPECT_EQ(marked, c.refused);

        const RenameReport applied = DoRename(c.options, candidates, true);
        Lines previewLines = LinesOf(preview.Lines);
        Lines appliedLines = LinesOf(applied.Lines);
        EXPECT_EQ(previewLines[previewLines.size() - 2], "0 file(s) renamed.");
        previewLines[previewLines.size() - 2] = appliedLines[appliedLines.size() - 2];
        EXPECT_EQ(previewLines, appliedLines);
        EXPECT_EQ(preview.RefusedLines, applied.RefusedLines);
    }
}

// The identical path, and the same name reached by another path, are attempted and refused.
TEST(DoRename, TheSameNameByAnyPathIsRefusedAndNotCounted)
{
    for (const char* base : {"n", "./n"}) {
        TestDir dir;
        dir.createFile("n1.txt", "1");
        dir.createFile("n2.txt", "2");
        const Lines lines = LinesOf(
            DoRename(With(1, 1, 1, base, ""), Selected(dir, {"n1.txt", "n2.txt"}), true).Lines);
        EXPECT_EQ(lines,
                  (Lines{"n1.txt <- n1.txt  (not renamed: File exists)",
                         "n2.txt <- n2.txt  (not renamed: File exists)", "", "0 file(s) renamed.",
                         "3 next new value."}))
            << base;
        EXPECT_EQ(dir.content("n1.txt"), "1");
        EXPECT_EQ(dir.content("n2.txt"), "2");
    }
}

// A folder that may be read but not changed (0555), or read but not searched (0666): every
// rename is refused, and the preview foresees each reason in the same words. A name taken
// is found where the folder may be searched, before the right to change it is asked.
TEST(DoRename, FolderWithoutRightsRefusesEveryRename)
{
    const struct {
        mode_t mode;
        const char* takenNameReason;
    } cases[] = {{0555, "File exists"}, {0666, "Permission denied"}};
    for (const auto& c : cases) {
        const mode_t mode = c.mode;
        const std::string takenNameReason = c.takenNameReason;
        TestDir dir;
        dir.createDir("ro");
        dir.createFile("ro/a.txt");
        dir.createFile("ro/b.txt");
        dir.createFile("ro/n2.txt", "taken");
        chmod(dir.path().c_str(), 0755);
        chmod((dir / "ro").c_str(), mode);
        const std::vector<CandidateFile> candidates = {{dir / "ro/a.txt", true},
                                                       {dir / "ro/b.txt", true}};
        const int status = RunUnprivileged([&] {
            const Lines preview =
                LinesOf(DoRename(With(1, 1, 1, "n", ""), candidates, false).Lines);
            const Lines lines = LinesOf(DoRename(With(1, 1, 1, "n", ""), candidates, true).Lines);
            return lines.size() == 5 &&
                    lines[0] == "n1.txt <- a.txt  (not renamed: Permission denied)" &&
                    lines[1] == "n2.txt <- b.txt  (not renamed: " + takenNameReason + ")" &&
                    lines[3] == "0 file(s) renamed." && preview[0] == lines[0] &&
                    preview[1] == lines[1]
                ? 0
                : 1;
        });
        EXPECT_EQ(status, 0) << std::oct << mode;
        chmod((dir / "ro").c_str(), 0755);
        EXPECT_EQ(dir.names("ro"), (Lines{"a.txt", "b.txt", "n2.txt"})) << std::oct << mode;
    }
}

}  // namespace
}  // namespace tallywise
