/*
 * Checks the one-line texts that RunAnnouncement and UndoAnnouncement make of a RenameReport. The
 * reports are written out by hand, so no file is touched: the lines, the indices of the refused
 * lines, and a third member left empty here. The number of selected files is passed beside the
 * report, since a run that stopped early shows only in having fewer file lines than that.
 */
#include "ui/rules/run_announcement.h"

#include "engine/rename_engine.h"

#include <gtest/gtest.h>

namespace tallywise {
namespace {

TEST(RunAnnouncement, SaysTheLineThatMattersAndHowManyWereRefused)
{
    // File lines come first, then an empty line, then the totals; the announcement takes one or
    // the other.
    const RenameReport twoRenamed{
        {"N_0.jpg <- a.jpg", "N_1.jpg <- b.jpg", "", "2 file(s) renamed.", "2 next new value."},
        {},
        {}};
    // The 0 is the index of the refused line; it yields the count of 1 in the expected texts.
    const RenameReport oneRefused{{"N_0.jpg <- a.jpg  (not renamed: File exists)",
                                   "N_1.jpg <- b.jpg", "", "1 file(s) renamed.",
                                   "2 next new value."},
                                  {0},
                                  {}};
    // One file line against the 5 selected in its row below gives "Stopped after 1 of 5 files."
    const RenameReport stopped{
        {"N_0.jpg <- a.jpg", "", "1 file(s) renamed.", "1 next new value."}, {}, {}};
    const struct {
        // The last row's RenameReport{} is bound to this reference inside braces, which keeps it
        // alive as long as the array.
        const RenameReport& report;
        std::size_t selected;
        // False expects the first file line and "would not be renamed", true the total and "not
        // renamed".
        bool apply;
        QString said;
    } cases[] = {
        {twoRenamed, 2, false, QStringLiteral("N_0.jpg <- a.jpg")},
        {twoRenamed, 2, true, QStringLiteral("2 file(s) renamed.")},
        {oneRefused, 2, false,
         QStringLiteral("N_0.jpg <- a.jpg  (not renamed: File exists) 1 would not be renamed.")},
        {oneRefused, 2, true, QStringLiteral("1 file(s) renamed. 1 not renamed.")},
        {stopped, 5, true, QStringLiteral("Stopped after 1 of 5 files. 1 file(s) renamed.")},
        {RenameReport{}, 0, false, QStringLiteral("0 file(s) selected.")},
    };
    for (const auto& [report, selected, apply, said] : cases)
        EXPECT_EQ(RunAnnouncement(report, selected, apply), said) << said.toStdString();
}

TEST(UndoAnnouncement, SaysTheCountHowFarItCameAndHowManyWereRefused)
{
    const RenameReport oneRefused{{"a.jpg <- N_1.jpg",
                                   "b.jpg <- N_0.jpg  (not renamed: File exists)", "",
                                   "1 file(s) renamed back."},
                                  {1},
                                  {}};
    // Both selected files have a line, so nothing is said of stopping.
    EXPECT_EQ(UndoAnnouncement(oneRefused, 2),
              QStringLiteral("1 file(s) renamed back. 1 not renamed."));
    // A refused file counts as reached: two lines, one of them refused, make "2 of 7".
    EXPECT_EQ(UndoAnnouncement(oneRefused, 7),
              QStringLiteral("Stopped after 2 of 7 files. 1 file(s) renamed back. 1 not renamed."));
    // With no lines at all the text is empty, not "Stopped after 0 of 2".
    EXPECT_EQ(UndoAnnouncement(RenameReport{}, 2), QString());
}

}  // namespace
}  // namespace tallywise
