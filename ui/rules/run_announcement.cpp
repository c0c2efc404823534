#include "ui/rules/run_announcement.h"

#include "engine/rename_engine.h"
#include "ui/rules/name_encoding.h"
#include "ui/rules/shown_text.h"

namespace tallywise {
namespace {

// How far a run came, the line that matters, and how many were refused in the words given.
QString Told(const RenameReport& report, std::size_t handled, std::size_t total, std::size_t shown,
             const QString& refusedWords)
{
    QString said;
    if (handled < total)
        said = QStringLiteral("Stopped after %1 of %2 files. ").arg(handled).arg(total);
    said += OneLineText(DecodedText(report.Lines[shown]));
    if (const std::size_t refused = report.RefusedLines.size(); refused > 0)
        said += refusedWords.arg(refused);
    return said;
}

}  // namespace

QString RunAnnouncement(const RenameReport& report, std::size_t selectedCount, bool apply)
{
    // A finished or stopped report ends with an empty line, the count line and the next
    // number.
    constexpr std::size_t kClosingLines = 3;
    if (report.Lines.size() < kClosingLines)
        return QStringLiteral("0 file(s) selected.");
    const std::size_t handled = report.Lines.size() - kClosingLines;
    const std::size_t shown = apply || handled == 0 ? report.Lines.size() - 2 : 0;
    return Told(report, handled, selectedCount, shown,
                apply ? QStringLiteral(" %1 not renamed.")
                      : QStringLiteral(" %1 would not be renamed."));
}

QString UndoAnnouncement(const RenameReport& report, std::size_t undoableCount)
{
    // An empty line and the count line close an undo's report; a failure may have left no
    // room for them.
    if (report.Lines.size() < 2)
        return {};
    const std::size_t handled = report.Lines.size() - 2;
    return Told(report, handled, undoableCount, report.Lines.size() - 1,
                QStringLiteral(" %1 not renamed."));
}

}  // namespace tallywise
