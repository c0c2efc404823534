#include "ui/rules/run_announcement.h"

#include "engine/rename_report.h"
#include "ui/rules/name_encoding.h"
#include "ui/rules/shown_text.h"

namespace tallywise {
namespace {

// How far a run came, the line that matters, and how many were refused in the words given.
QString Told(const RenameReport& report, const std::string& shown, const QString& refusedWords)
{
    QString said;
    if (report.Handled < report.Total)
        said =
            QStringLiteral("Stopped after %1 of %2 files. ").arg(report.Handled).arg(report.Total);
    said += OneLineText(DecodedText(shown));
    if (const std::size_t refused = report.Refused(); refused > 0)
        said += refusedWords.arg(refused);
    return said;
}

}  // namespace

QString RunAnnouncement(const RenameReport& report, bool apply)
{
    if (report.Total == 0)
        return QStringLiteral("0 file(s) selected.");
    const std::string shown =
        apply || report.Handled == 0 ? RenamedCountLine(report.Renamed) : report.Lines[0];
    QString said = Told(report, shown,
                        apply ? QStringLiteral(" %1 not renamed.")
                              : QStringLiteral(" %1 would not be renamed."));
    if (const std::size_t uncertain = report.UncertainLines.size(); uncertain > 0)
        said += QStringLiteral(" %1 only Apply can tell.").arg(uncertain);
    return said;
}

QString UndoAnnouncement(const RenameReport& report)
{
    if (report.Total == 0)
        return {};
    return Told(report, RenamedBackLine(report.Renamed), QStringLiteral(" %1 not renamed."));
}

}  // namespace tallywise
