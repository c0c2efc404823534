// DoRename on both systems: its lines and numbers over a recording operation, and the
// host's rename and path style on real files in a temporary folder.
#include "engine/rename_engine.h"

#include "engine/number_text.h"
#include "platform/rename_on_disk.h"
#include "tests/engine/disk_with.h"
#include "tests/engine/lines_of.h"
#include "tests/engine/numbered_options.h"
#include "tests/engine/selected_candidates.h"
#include "tests/system_words.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace tallywise {
namespace {

using Lines = std::vector<std::string>;
using test::NameTakenWords;
using test::TestDir;

// The options of the worked example: number 1 padded to three digits gives "Holiday 001", and the
// old extension stays because ChangeExtensions is not set.
RenameOptions Holiday()
{
    RenameOptions options;
    options.BaseName = "Holiday";
    options.AppendString = " ";
    options.StartNumber = 1;
    options.Step = 1;
    options.NumberOfDigits = 3;
    return options;
}

TEST(DoRename, WorkedExamplePreviewTouchesNothing)
{
    const std::vector<CandidateFile> candidates = {
        {"C:\\Photos\\IMG_0007.JPG", true},
        {"C:\\Photos\\IMG_0009.txt", false},
        {"C:\\Photos\\IMG_0012.jpeg", true},
    };
    // A preview asks its forecast about each selected file, and counts none as renamed.
    std::vector<std::pair<std::string, std::string>> asked;
    const RenameOperation forecast = [&](const std::string& from, const std::string& to) {
        asked.emplace_back(from, to);
        return RenameResult{true, {}};
    };
    const RenameReport report =
        PreviewRename(Holiday(), candidates, ForeseeingThrough(forecast), WindowsPathStyle());
    EXPECT_EQ(LinesOf(report.Lines),
              (Lines{"Holiday 001.JPG <- IMG_0007.JPG", "Holiday 002.jpeg <- IMG_0012.jpeg", "",
                     "0 file(s) renamed.", "3 next new value."}));
    EXPECT_EQ(asked,
              (std::vector<std::pair<std::string, std::string>>{
                  {"C:\\Photos\\IMG_0007.JPG", "C:\\Photos\\Holiday 001.JPG"},
                  {"C:\\Photos\\IMG_0012.jpeg", "C:\\Photos\\Holiday 002.jpeg"}}));
    EXPECT_TRUE(report.Done.empty());

    RenameOptions jpg = Holiday();
    jpg.ChangeExtensions = true;
    jpg.Extension = "jpg";
    EXPECT_EQ(
        PreviewRename(jpg, candidates, ForeseeingThrough(forecast), WindowsPathStyle()).Lines[1],
        "Holiday 002.jpg <- IMG_0012.jpeg");
}

TEST(DoRename, ApplyCallsTheRenameOnceForEachSelectedFileInListOrder)
{
    const std::vector<CandidateFile> candidates = {
        {"C:\\Photos\\b.JPG", true}, {"C:\\Photos\\a.txt", false}, {"C:\\Photos\\c.jpeg", true}};
    std::vector<std::pair<std::string, std::string>> calls;
    const RenameOperation recording = [&](const std::string& from, const std::string& to) {
        calls.emplace_back(from, to);
        return RenameResult{calls.size() == 1, {}};
    };
    const RenameReport report =
        ApplyRename(Holiday(), candidates, RenamingThrough(recording), WindowsPathStyle());
    EXPECT_EQ(calls,
              (std::vector<std::pair<std::string, std::string>>{
                  {"C:\\Photos\\b.JPG", "C:\\Photos\\Holiday 001.JPG"},
                  {"C:\\Photos\\c.jpeg", "C:\\Photos\\Holiday 002.jpeg"}}));
    EXPECT_EQ(report.Lines[1], "Holiday 002.jpeg <- c.jpeg  (not renamed)");  // no reason given
    EXPECT_EQ(report.Lines[3], "1 file(s) renamed.");
    EXPECT_EQ(report.RefusedLines, std::vector<std::size_t>{1});
}

TEST(DoRename, WorkedExampleApplyRenamesOnDisk)
{
    TestDir dir;
    dir.createFile("IMG_0007.JPG", "7");
    dir.createFile("IMG_0009.txt", "9");
    dir.createFile("IMG_0012.jpeg", "12");
    std::vector<CandidateFile> candidates =
        Selected(dir, {"IMG_0007.JPG", "IMG_0009.txt", "IMG_0012.jpeg"});
    candidates[1].Selected = false;

    // Without a callback, style or progress the call works on the real disk, with the host's own
    // paths.
    const RenameReport report = DoRename(Holiday(), candidates, true);
    EXPECT_EQ(LinesOf(report.Lines),
              (Lines{"Holiday 001.JPG <- IMG_0007.JPG", "Holiday 002.jpeg <- IMG_0012.jpeg", "",
                     "2 file(s) renamed.", "3 next new value."}));
    EXPECT_EQ(dir.names(), (Lines{"Holiday 001.JPG", "Holiday 002.jpeg", "IMG_0009.txt"}));
    // The content shows that the right file got the name, which the list of names alone can't
    // tell.
    EXPECT_EQ(dir.content("Holiday 002.jpeg"), "12");
}

TEST(DoRename, NoSelectedCandidateGivesNoLinesAndRenamesNothing)
{
    TestDir dir;
    dir.createFile("a.txt");
    std::vector<CandidateFile> candidates = Selected(dir, {"a.txt"});
    candidates[0].Selected = false;
    // The digit count is never converted without a selected file.
    for (const double digits : {std::nan(""), 1e18}) {
        RenameOptions badDigits = Holiday();
        badDigits.NumberOfDigits = digits;
        EXPECT_TRUE(DoRename(badDigits, candidates, true).Lines.empty());
    }
    EXPECT_TRUE(DoRename(Holiday(), {}, true).Lines.empty());
    EXPECT_EQ(dir.names(), Lines{"a.txt"});
}

// One row of the table below: the options, the files to create and select in this order, and what
// the preview should say about them.
struct NamingCase {
    const char* what;
    RenameOptions options;
    std::vector<std::string> oldNames;
    Lines lines;  // the report without its empty line and count line
};

RenameOptions ChangingExtension(std::string extension)
{
    RenameOptions options = Holiday();
    options.ChangeExtensions = true;
    options.Extension = std::move(extension);
    return options;
}

TEST(DoRename, NamesAndNumbers)
{
    const std::vector<std::string> five = {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"};
    // Padding counts the sign: "-3" has two characters, so three digits add one zero, "0-3".
    // Numbers wrap: 2147483647 + 1 gives -2147483648, and the number after that is -2147483647.
    // The start 4294967296 is 2^32, whose low 32 bits are 0. Fractions are cut before any sum:
    // start 2.7, step 1.9 and digits 2.9 act as 2, 1 and 2, giving 02, 03 and then 4.
    const NamingCase cases[] = {
        {"negative start pads in front of the sign",
         With(-3, 1, 3, "n", ""),
         five,
         {"n0-3.jpg <- a.jpg", "n0-2.jpg <- b.jpg", "n0-1.jpg <- c.jpg", "n000.jpg <- d.jpg",
          "n001.jpg <- e.jpg", "2 next new value."}},
        {"number wraps at 32 bits",
         With(2147483647, 1, 1, "w", ""),
         {"a.jpg", "b.jpg"},
         {"w2147483647.jpg <- a.jpg", "w-2147483648.jpg <- b.jpg", "-2147483647 next new value."}},
        {"start keeps its low 32 bits",
         With(4294967296.0, 1, 1, "s", ""),
         {"a.jpg"},
         {"s0.jpg <- a.jpg", "1 next new value."}},
        {"fractions are truncated",
         With(2.7, 1.9, 2.9, "f", ""),
         {"a.jpg", "b.jpg"},
         {"f02.jpg <- a.jpg", "f03.jpg <- b.jpg", "4 next new value."}},
        {"a short digit count never shortens",
         With(1234, 1, 2, "d", ""),
         {"a.jpg"},
         {"d1234.jpg <- a.jpg", "1235 next new value."}},
        {"empty base name and append string",
         With(1, 1, 3, "", ""),
         {"IMG_0007.jpg"},
         {"001.jpg <- IMG_0007.jpg", "2 next new value."}},
        {"no extension stays none",
         Holiday(),
         {"README"},
         {"Holiday 001 <- README", "2 next new value."}},
        {"only the last extension stays",
         Holiday(),
         {"backup.tar.gz"},
         {"Holiday 001.gz <- backup.tar.gz", "2 next new value."}},
        {"empty new extension leaves a lone dot",
         ChangingExtension(""),
         {"a.jpg"},
         {"Holiday 001. <- a.jpg", "2 next new value."}},
        {"extension typed with its dot",
         ChangingExtension(".png"),
         {"a.jpg"},
         {"Holiday 001..png <- a.jpg", "2 next new value."}},
        {"a hidden file's whole name is its extension",
         Holiday(),
         {".hidden"},
         {"Holiday 001.hidden <- .hidden", "2 next new value."}},
    };
    for (const NamingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so that files left by one can't hold a name that the next
        // one wants.
        TestDir dir;
        for (const std::string& name : c.oldNames)
            dir.createFile(name);
        Lines lines = LinesOf(DoRename(c.options, Selected(dir, c.oldNames), false).Lines);
        // An ASSERT, because the indexes and the erase below rely on this size: a line for each
        // file and three closing lines.
        ASSERT_EQ(lines.size(), c.oldNames.size() + 3);
        EXPECT_EQ(lines[c.oldNames.size()], "");
        EXPECT_EQ(lines[c.oldNames.size() + 1], "0 file(s) renamed.");
        // Takes out the empty line and the count line, already checked above. For five files these
        // are indexes 5 and 6; index 7, the next number, stays for the comparison.
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(c.oldNames.size()),
                    lines.end() - 1);
        EXPECT_EQ(lines, c.lines);
        // The names on disk come back sorted, so the expected list is sorted too before it is
        // compared.
        EXPECT_EQ(dir.names(), [&] {
            Lines sorted = c.oldNames;
            std::sort(sorted.begin(), sorted.end());
            return sorted;
        }());
    }
}

TEST(DoRename, StartAndStepAreConvertedEvenWithNothingSelected)
{
    // One pair of options has a bad start and the other a bad step. They must fail even for an
    // empty list, unlike a bad digit count, which matters only once a file is selected.
    for (const RenameOptions& options : {With(1e19, 1, 1), With(1, std::nan(""), 1)}) {
        EXPECT_EQ(test::ErrorText([&] {
                      DoRename(options, {{"/nowhere/a.txt", false}}, true);
                  }),
                  "Invalid floating point operation");
        EXPECT_EQ(test::ErrorText([&] { DoRename(options, {}, false); }),
                  "Invalid floating point operation");
    }
}

TEST(DoRename, UnconvertibleNumberFailsBeforeAnythingHappens)
{
    // 1e18 digits fit 64 bits but no memory: refused like the rest.
    const RenameOptions cases[] = {With(1e19, 1, 1), With(1, std::nan(""), 1), With(1, 1, -1e300),
                                   With(1, 1, 1e18), With(1, 1, kMaxDigitCount + 1.0)};
    // The options cover a bad start, a bad step and three bad digit counts, the last just one
    // above the limit. The folder is checked after the error to show that the conversion comes
    // before the first rename.
    for (const RenameOptions& options : cases) {
        TestDir dir;
        dir.createFile("a.txt");
        try {
            DoRename(options, Selected(dir, {"a.txt"}), true);
            ADD_FAILURE() << "no error";
        } catch (const InvalidFloatingPointOperation& error) {
            EXPECT_STREQ(error.what(), "Invalid floating point operation");
        }
        EXPECT_EQ(dir.names(), Lines{"a.txt"});
    }
}

TEST(DoRename, OrderMattersAndNothingIsCheckedInAdvance)
{
    const std::vector<std::string> names = {"x1.txt", "x2.txt", "x3.txt"};
    {
        TestDir dir;
        for (const std::string& name : names)
            dir.createFile(name, name);
        const Lines lines =
            LinesOf(DoRename(With(2, 1, 1, "x", ""), Selected(dir, names), true).Lines);
        EXPECT_EQ(lines,
                  (Lines{"x2.txt <- x1.txt  (not renamed: " + NameTakenWords() + ")",
                         "x3.txt <- x2.txt  (not renamed: " + NameTakenWords() + ")",
                         "x4.txt <- x3.txt", "", "1 file(s) renamed.", "5 next new value."}));
        EXPECT_EQ(dir.names(), (Lines{"x1.txt", "x2.txt", "x4.txt"}));
        EXPECT_EQ(dir.content("x2.txt"), "x2.txt");
        EXPECT_EQ(dir.content("x4.txt"), "x3.txt");
    }
    {
        TestDir dir;
        for (const std::string& name : names)
            dir.createFile(name, name);
        const Lines lines =
            LinesOf(DoRename(With(0, 1, 1, "x", ""), Selected(dir, names), true).Lines);
        EXPECT_EQ(lines[4], "3 file(s) renamed.");
        EXPECT_EQ(dir.names(), (Lines{"x0.txt", "x1.txt", "x2.txt"}));
        EXPECT_EQ(dir.content("x0.txt"), "x1.txt");
        EXPECT_EQ(dir.content("x2.txt"), "x3.txt");
    }
}

TEST(DoRename, TwoFilesWantingOneNameRenameOnlyTheFirst)
{
    TestDir dir;
    dir.createFile("a.txt", "a");
    dir.createFile("b.txt", "b");
    const Lines lines =
        LinesOf(DoRename(With(7, 0, 1, "n", ""), Selected(dir, {"a.txt", "b.txt"}), true).Lines);
    EXPECT_EQ(lines,
              (Lines{"n7.txt <- a.txt", "n7.txt <- b.txt  (not renamed: " + NameTakenWords() + ")",
                     "", "1 file(s) renamed.", "7 next new value."}));
    EXPECT_EQ(dir.names(), (Lines{"b.txt", "n7.txt"}));
    EXPECT_EQ(dir.content("n7.txt"), "a");
}

TEST(DoRename, NameHeldByAnUnselectedFileIsRefusedAndTheRunGoesOn)
{
    TestDir dir;
    dir.createFile("n1.txt", "unselected");
    dir.createFile("a.txt", "a");
    dir.createFile("b.txt", "b");
    std::vector<CandidateFile> candidates = Selected(dir, {"n1.txt", "a.txt", "b.txt"});
    // n1.txt is in the list but not selected, so it keeps its name and blocks number 1.
    candidates[0].Selected = false;
    // a.txt is refused n1.txt but uses up number 1, so b.txt becomes n2.txt rather than trying the
    // taken name again.
    const Lines lines = LinesOf(DoRename(With(1, 1, 1, "n", ""), candidates, true).Lines);
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "1 file(s) renamed.");
    EXPECT_EQ(dir.names(), (Lines{"a.txt", "n1.txt", "n2.txt"}));
    EXPECT_EQ(dir.content("n1.txt"), "unselected");
    EXPECT_EQ(dir.content("n2.txt"), "b");
}

// What the forecast cannot tell the preview's line says, in a mark of its own, and the
// line counts as neither renamed nor refused.
TEST(DoRename, PreviewMarksWhatOnlyTheApplyCanTell)
{
    TestDir dir;
    dir.createFile("a.txt", "a");
    dir.createFile("b.txt", "b");
    const DiskOperations disk =
        ForeseeingThrough([](const std::string& oldPath, const std::string&) {
            if (oldPath.ends_with("a.txt"))
                return RenameResult{false, "why not", true};
            return RenameResult{false, "File exists"};
        });
    RenameReport report;
    PreviewRenameInto(report, With(1, 1, 1, "n", ""), Selected(dir, {"a.txt", "b.txt"}), disk,
                      HostPathStyle());
    EXPECT_EQ(LinesOf(report.Lines),
              (Lines{"n1.txt <- a.txt  (Apply will tell: why not)",
                     "n2.txt <- b.txt  (not renamed: File exists)", "", "0 file(s) renamed.",
                     "3 next new value."}));
    EXPECT_EQ(report.UncertainLines, std::vector<std::size_t>{0});
    EXPECT_EQ(report.RefusedLines, std::vector<std::size_t>{1});
    EXPECT_EQ(dir.names(), (Lines{"a.txt", "b.txt"}));
}

TEST(DoRename, TargetCreatedByAnotherProgramDuringTheRunIsKept)
{
    TestDir dir;
    dir.createFile("a.txt", "a");
    dir.createFile("b.txt", "b");
    const RenameOperation racing = [&](const std::string& from, const std::string& to) {
        if (from == dir / "b.txt")
            dir.createFile("n2.txt", "other program");
        return RenameOnDisk(from, to);
    };
    const Lines lines =
        LinesOf(ApplyRename(With(1, 1, 1, "n", ""), Selected(dir, {"a.txt", "b.txt"}),
                            RenamingThrough(racing), HostPathStyle())
                    .Lines);
    EXPECT_EQ(lines[3], "1 file(s) renamed.");
    EXPECT_EQ(dir.names(), (Lines{"b.txt", "n1.txt", "n2.txt"}));
    EXPECT_EQ(dir.content("n2.txt"), "other program");
    EXPECT_EQ(dir.content("b.txt"), "b");
}

TEST(DoRename, NameTooLongIsRefused)
{
    TestDir dir;
    dir.createFile("a.txt");
    // 300 characters are more than the 255 bytes that common file systems allow for a name.
    const Lines lines = LinesOf(
        DoRename(With(1, 1, 1, std::string(300, 'x'), ""), Selected(dir, {"a.txt"}), true).Lines);
    EXPECT_EQ(lines[2], "0 file(s) renamed.");
    EXPECT_EQ(dir.names(), Lines{"a.txt"});
}

TEST(DoRename, NulInTheOptionsRenamesNothing)
{
    const std::string nul("\0", 1);
    // A NUL in the base name, in the append string and in the new extension. System calls end a
    // path at the first NUL, so "Trip" and a NUL would otherwise rename the file to a shortened
    // name instead of failing.
    const RenameOptions cases[] = {
        With(1, 1, 3, "Trip" + nul + "X", "_"),
        With(1, 1, 3, "Trip", nul),
        [&] {
            RenameOptions options = With(1, 1, 3, "Trip", "_");
            options.ChangeExtensions = true;
            options.Extension = "jpg" + nul + "x";
            return options;
        }(),
    };
    for (const RenameOptions& options : cases) {
        TestDir dir;
        dir.createFile("a1.jpg", "a1");
        const Lines lines = LinesOf(DoRename(options, Selected(dir, {"a1.jpg"}), true).Lines);
        EXPECT_EQ(lines[2], "0 file(s) renamed.");
        EXPECT_EQ(dir.names(), Lines{"a1.jpg"});
        EXPECT_EQ(dir.content("a1.jpg"), "a1");
    }
}

// Records every call and the lines handed over before it, and stops the run at the call
// numbered stopAt (1 for the first, 0 for none).
class StoppingProgress : public RenameProgress {
public:
    explicit StoppingProgress(std::size_t stopAt) : m_stopAt(stopAt) { }

    bool Continue(std::size_t done, std::size_t total) override
    {
        calls.emplace_back(done, total);
        // Compares after the call was recorded, so stopAt 2 refuses the second call. The size is
        // at least 1 here, which is why 0 never stops the run.
        return calls.size() != m_stopAt;
    }
    // Copies the text of the lines, since the report goes on growing after this call.
    void LinesMade(const ReportLines& lines) override { linesMade.push_back(LinesOf(lines)); }

    std::vector<std::pair<std::size_t, std::size_t>> calls;
    std::vector<Lines> linesMade;

private:
    std::size_t m_stopAt;
};

using Calls = std::vector<std::pair<std::size_t, std::size_t>>;

TEST(DoRename, StoppedApplyReportsTheFilesHandledAndLeavesTheRestUntouched)
{
    // 48 files, every fourth unselected; n3.txt is taken, so the second file is refused.
    TestDir dir;
    std::vector<std::string> names;
    for (int i = 0; i < 48; ++i)
        names.push_back("f" + std::to_string(100 + i) + ".txt");
    for (const std::string& name : names)
        dir.createFile(name, name);
    dir.createFile("n3.txt", "taken");
    std::vector<CandidateFile> candidates = Selected(dir, names);
    for (std::size_t i = 3; i < candidates.size(); i += 4)
        candidates[i].Selected = false;

    StoppingProgress progress(2);
    const RenameReport report =
        ApplyRename(With(2, 1, 1, "n", ""), candidates, SystemDisk(), HostPathStyle(), &progress);

    // Calls come after every 16 selected files; the second stops the run after file 32.
    EXPECT_EQ(progress.calls, (Calls{{16, 36}, {32, 36}}));
    ASSERT_EQ(report.Lines.size(), 32u + 3);
    // Before each call, the lines so far as the report keeps them, the refusal included.
    const Lines reported = LinesOf(report.Lines);
    ASSERT_EQ(progress.linesMade.size(), 2u);
    EXPECT_EQ(progress.linesMade[0], Lines(reported.begin(), reported.begin() + 16));
    EXPECT_EQ(progress.linesMade[1], Lines(reported.begin(), reported.begin() + 32));
    EXPECT_EQ(report.Lines[0], "n2.txt <- f100.txt");
    EXPECT_EQ(report.Lines[1], "n3.txt <- f101.txt  (not renamed: " + NameTakenWords() + ")");
    EXPECT_EQ(report.Lines[31], "n33.txt <- f141.txt");
    EXPECT_EQ(report.Lines[32], "");
    EXPECT_EQ(report.Lines[33], "31 file(s) renamed.");
    EXPECT_EQ(report.Lines[34], "34 next new value.");
    EXPECT_EQ(report.RefusedLines, std::vector<std::size_t>{1});

    // Handled: renamed or refused, never half-done; not reached: untouched.
    EXPECT_EQ(dir.content("n2.txt"), "f100.txt");
    EXPECT_EQ(dir.content("n3.txt"), "taken");
    EXPECT_EQ(dir.content("f101.txt"), "f101.txt");
    EXPECT_EQ(dir.content("n33.txt"), "f141.txt");
    for (const char* untouched :
         {"f142.txt", "f143.txt", "f144.txt", "f145.txt", "f146.txt", "f147.txt"})
        EXPECT_EQ(dir.content(untouched), untouched);
    EXPECT_FALSE(dir.exists("n34.txt"));
    EXPECT_EQ(dir.names().size(), 49u);
}

TEST(DoRename, PreviewHearsEvery256FilesAndCanStop)
{
    std::vector<CandidateFile> candidates;
    for (int i = 0; i < 600; ++i)
        candidates.push_back({"/photos/p" + std::to_string(i) + ".jpg", true});
    const RenameOperation foreseeing = [](const std::string&, const std::string&) {
        return RenameResult{true, {}};  // a forecast that foresees no refusal
    };

    StoppingProgress listening(0);
    const RenameReport whole = PreviewRename(
        With(5, 2, 1), candidates, ForeseeingThrough(foreseeing), PosixPathStyle(), &listening);
    EXPECT_EQ(listening.calls, (Calls{{256, 600}, {512, 600}}));
    EXPECT_EQ(LinesOf(whole.Lines),
              LinesOf(PreviewRename(With(5, 2, 1), candidates, ForeseeingThrough(foreseeing),
                                    PosixPathStyle())
                          .Lines));

    StoppingProgress stopping(1);
    const RenameReport stopped = PreviewRename(
        With(5, 2, 1), candidates, ForeseeingThrough(foreseeing), PosixPathStyle(), &stopping);
    ASSERT_EQ(stopped.Lines.size(), 256u + 3);
    EXPECT_EQ(stopped.Lines[255], "Holiday 515.jpg <- p255.jpg");
    EXPECT_EQ(stopped.Lines[257], "0 file(s) renamed.");
    EXPECT_EQ(stopped.Lines[258], "517 next new value.");
}

// A progress that fails as memory running out does, on its call number failAt.
struct FailingProgress : RenameProgress {
    explicit FailingProgress(int failAt) : failAt(failAt) { }
    bool Continue(std::size_t, std::size_t) override
    {
        // Counts before it compares, so failAt 2 throws on the second call and 0 never throws.
        if (++calls == failAt)
            throw std::bad_alloc();
        return true;
    }
    int failAt;
    int calls = 0;
};

TEST(DoRename, RunFailingPartWayKeepsTheRecordOfWhatItDid)
{
    // 40 files; the third is refused (n3.txt is taken). Either the rename of the 21st file
    // fails, or the progress after the 32nd.
    struct Case {
        const char* what;
        int failingRename;  // 0: none
        int failingProgressCall;
        std::size_t handled;
    };
    for (const Case& c : {Case{"rename", 21, 0, 20}, Case{"progress", 0, 2, 32}}) {
        SCOPED_TRACE(c.what);
        TestDir dir;
        std::vector<std::string> names;
        for (int i = 0; i < 40; ++i)
            names.push_back("f" + std::to_string(100 + i) + ".txt");
        for (const std::string& name : names)
            dir.createFile(name, name);
        dir.createFile("n3.txt", "taken");
        int renames = 0;
        const RenameOperation failing = [&](const std::string& from, const std::string& to) {
            if (++renames == c.failingRename)
                throw std::bad_alloc();
            return RenameOnDisk(from, to);
        };
        FailingProgress progress(c.failingProgressCall);

        RenameReport report;
        EXPECT_THROW(ApplyRenameInto(report, With(1, 1, 1, "n", ""), Selected(dir, names),
                                     RenamingThrough(failing), HostPathStyle(), &progress),
                     std::bad_alloc);

        // The lines of the files handled, then the closing lines, as a stopped run has them.
        ASSERT_EQ(report.Lines.size(), c.handled + 3);
        EXPECT_EQ(report.Lines[0], "n1.txt <- f100.txt");
        EXPECT_EQ(report.Lines[2], "n3.txt <- f102.txt  (not renamed: " + NameTakenWords() + ")");
        EXPECT_EQ(report.Lines[c.handled - 1],
                  "n" + std::to_string(c.handled) + ".txt <- f" + std::to_string(99 + c.handled) +
                      ".txt");
        EXPECT_EQ(report.Lines[c.handled], "");
        EXPECT_EQ(report.Lines[c.handled + 1], std::to_string(c.handled - 1) + " file(s) renamed.");
        EXPECT_EQ(report.Lines[c.handled + 2], std::to_string(c.handled + 1) + " next new value.");
        EXPECT_EQ(report.RefusedLines, std::vector<std::size_t>{2});
        // The report carries what its closing lines say.
        EXPECT_EQ(report.Total, names.size());
        EXPECT_EQ(report.Handled, c.handled);
        EXPECT_EQ(report.Renamed, static_cast<std::int32_t>(c.handled - 1));
        EXPECT_EQ(report.NextNumber, static_cast<std::int32_t>(c.handled + 1));
        // The disk agrees: the files reported renamed are, the rest untouched.
        EXPECT_EQ(dir.content("n" + std::to_string(c.handled) + ".txt"),
                  "f" + std::to_string(99 + c.handled) + ".txt");
        EXPECT_EQ(dir.content("f" + std::to_string(100 + c.handled) + ".txt"),
                  "f" + std::to_string(100 + c.handled) + ".txt");
        EXPECT_EQ(dir.names().size(), 41u);
    }
}

}  // namespace
}  // namespace tallywise
