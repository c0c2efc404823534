#include "ui/rules/run_announcement.h"

#include "engine/rename_report.h"

#include <gtest/gtest.h>

namespace tallywise {
namespace {

// A report of handled of total files, renamed of them; refused lines among the first.
RenameReport Counted(ReportLines lines, std::vector<std::size_t> refused, std::size_t total,
                     std::size_t handled, std::int32_t renamed)
{
    RenameReport report;
    report.Lines = std::move(lines);
    report.RefusedLines = std::move(refused);
    report.Total = total;
    report.Handled = handled;
    report.Renamed = renamed;
    return report;
}

TEST(RunAnnouncement, SaysTheLineThatMattersAndHowManyWereRefused)
{
    const ReportLines twoLines{"N_0.jpg <- a.jpg", "N_1.jpg <- b.jpg", "", "2 file(s) renamed.",
                               "2 next new value."};
    const ReportLines oneRefusedLines{"N_0.jpg <- a.jpg  (not renamed: File exists)",
                                      "N_1.jpg <- b.jpg", "", "1 file(s) renamed.",
                                      "2 next new value."};
    const struct {
        RenameReport report;
        bool apply;
        QString said;
    } cases[] = {
        {Counted(twoLines, {}, 2, 2, 0), false, QStringLiteral("N_0.jpg <- a.jpg")},
        {Counted(twoLines, {}, 2, 2, 2), true, QStringLiteral("2 file(s) renamed.")},
        {Counted(oneRefusedLines, {0}, 2, 2, 0), false,
         QStringLiteral("N_0.jpg <- a.jpg  (not renamed: File exists) 1 would not be renamed.")},
        {Counted(oneRefusedLines, {0}, 2, 2, 1), true,
         QStringLiteral("1 file(s) renamed. 1 not renamed.")},
        {Counted({"N_0.jpg <- a.jpg", "", "1 file(s) renamed.", "1 next new value."}, {}, 5, 1, 1),
         true, QStringLiteral("Stopped after 1 of 5 files. 1 file(s) renamed.")},
        // Memory ran out before the closing lines: the counts still tell.
        {Counted({"N_0.jpg <- a.jpg", "N_1.jpg <- b.jpg"}, {}, 5, 2, 2), true,
         QStringLiteral("Stopped after 2 of 5 files. 2 file(s) renamed.")},
        {RenameReport{}, false, QStringLiteral("0 file(s) selected.")},
        // What only an Apply can tell counts apart from the refused.
        {[&] {
             RenameReport report = Counted(oneRefusedLines, {0}, 3, 3, 0);
             report.UncertainLines = {1};
             return report;
         }(),
         false,
         QStringLiteral("N_0.jpg <- a.jpg  (not renamed: File exists) 1 would not be renamed. 1 "
                        "only Apply can tell.")},
    };
    for (const auto& [report, apply, said] : cases)
        EXPECT_EQ(RunAnnouncement(report, apply), said) << said.toStdString();
}

TEST(UndoAnnouncement, SaysTheCountHowFarItCameAndHowManyWereRefused)
{
    const ReportLines lines{"a.jpg <- N_1.jpg", "b.jpg <- N_0.jpg  (not renamed: File exists)", "",
                            "1 file(s) renamed back."};
    EXPECT_EQ(UndoAnnouncement(Counted(lines, {1}, 2, 2, 1)),
              QStringLiteral("1 file(s) renamed back. 1 not renamed."));
    EXPECT_EQ(UndoAnnouncement(Counted(lines, {1}, 7, 2, 1)),
              QStringLiteral("Stopped after 2 of 7 files. 1 file(s) renamed back. 1 not renamed."));
    EXPECT_EQ(UndoAnnouncement(RenameReport{}), QString());
}

}  // namespace
}  // namespace tallywise
