#include "engine/rename_undo.h"

#include "engine/run_then_close.h"

namespace tallywise {

void UndoRenameInto(RenameReport& report, DoneRenames& done, const DiskOperations& disk,
                    const PathStyle& style, RenameProgress* progress)
{
    report = {};
    report.Total = done.size();
    const auto close = [&] {
        report.Lines.push_back({});
        report.Lines.push_back(RenamedBackLine(report.Renamed));
    };
    ProgressStride stride(progress, kApplyFilesPerProgress, report.Total);
    RunThenClose(
        [&] {
            std::string line;
            while (!done.empty()) {
                const DoneRename rename = done.back();
                line.assign(NamePart(rename.OldPath, style))
                    .append(kArrow)
                    .append(NamePart(rename.NewPath, style));
                // The file the apply renamed, and no other that took its name since.
                const std::optional<FileIdentity> now = disk.IdentityAt(rename.NewPath);
                RenameResult result;
                if (!now)
                    result.Reason = kRenamedFileGone;
                else if (now != rename.Identity)
                    result.Reason = kRenamedFileReplaced;
                else
                    result = disk.RenameWithin(rename.Folder, rename.NewPath, rename.OldPath);
                if (result.Renamed)
                    ++report.Renamed;
                else
                    AppendRefusal(line, result.Reason);
                report.Lines.push_back(line);
                ++report.Handled;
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
