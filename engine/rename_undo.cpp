#include "engine/rename_undo.h"

#include "engine/report_line.h"

namespace tallywise {

void UndoRenameInto(RenameReport& report, DoneRenames& done,
                    const RenameWithinOperation& renameBack, const PathStyle& style,
                    RenameProgress* progress)
{
    report = {};
    const std::size_t total = done.size();
    std::size_t renamedCount = 0;
    const auto close = [&] {
        report.Lines.push_back({});
        report.Lines.push_back(std::to_string(renamedCount) + " file(s) renamed back.");
    };
    ProgressStride stride(progress, kApplyFilesPerProgress, total);
    RunThenClose(
        [&] {
            std::string line;
            while (!done.empty()) {
                const DoneRename rename = done.back();
                line.assign(NamePart(rename.OldPath, style))
                    .append(kArrow)
                    .append(NamePart(rename.NewPath, style));
                // The file the apply renamed, and no other that took its name since.
                const std::optional<FileIdentity> now = IdentityAt(rename.NewPath);
                RenameResult result;
                if (!now)
                    result.Reason = kRenamedFileGone;
                else if (now != rename.Identity)
                    result.Reason = kRenamedFileReplaced;
                else
                    result = renameBack(rename.Folder, rename.NewPath, rename.OldPath);
                if (result.Renamed)
                    ++renamedCount;
                else
                    AppendRefusal(line, result.Reason);
                report.Lines.push_back(line);
                if (!result.Renamed)
                    report.RefusedLines.push_back(report.Lines.size() - 1);
                done.pop_back();

                if (!stride.GoOn(report.Lines))
                    break;
            }
        },
        close);
}

}  // namespace tallywise
