#include "ui/rules/run_announcement.h"

#include "engine/rename_engine.h"
#include "ui/rules/name_encoding.h"
#include "ui/rules/shown_text.h"

namespace tallywise {
namespace {

// A finished or stopped report ends with an empty line, the count line and the next number.
constexpr std::size_t kClosingLines = 3;

}  // namespace

QString RunAnnouncement(const RenameReport& report, std::size_t selectedCount, bool apply)
{
    if (report.Lines.size() < kClosingLines)
        return QStringLiteral("0 file(s) selected.");
    QString said;
    const std::size_t handled = report.Lines.size() - kClosingLines;
    if (handled < selectedCount)
        said = QStringLiteral("Stopped after %1 of %2 files. ").arg(handled).arg(selectedCount);
    const std::size_t shown = apply || handled == 0 ? report.Lines.size() - 2 : 0;
    said += OneLineText(DecodedText(report.Lines[shown]));
    if (const std::size_t refused = report.RefusedLines.size(); refused > 0) {
        said += apply ? QStringLiteral(" %1 not renamed.").arg(refused)
                      : QStringLiteral(" %1 would not be renamed.").arg(refused);
    }
    return said;
}

}  // namespace tallywise
