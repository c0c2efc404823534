#include "engine/rename_engine.h"

#include "engine/companions.h"
#include "engine/file_rename.h"
#include "engine/number_text.h"
#include "engine/run_then_close.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace tallywise {
namespace {

std::size_t CountSelected(const std::vector<CandidateFile>& candidates)
{
    return static_cast<std::size_t>(std::count_if(
        candidates.begin(), candidates.end(), [](const CandidateFile& c) { return c.Selected; }));
}

// The bytes of the selected candidates' lines before any refusal is added, counted ahead
// so that the report's text is made in one piece: grown as it fills, it would at one
// moment take nearly three times its size. With companions, a bound of them.
std::size_t LineBytes(const RenameOptions& options, const std::vector<CandidateFile>& candidates,
                      const std::vector<CompanionPlace>& places, std::int32_t number,
                      std::int32_t step, std::int64_t digitCount, const PathStyle& style)
{
    if (!places.empty()) {
        const std::size_t fixed = options.BaseName.size() + options.AppendString.size() +
            kArrow.size() + 1 + options.Extension.size();
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (!candidates[i].Selected)
                continue;
            const std::size_t follows = places[i].Follows;
            bytes += fixed +
                NumberTextLength(ShotNumber(number, step, places[i].Shot), digitCount) +
                2 * NamePart(candidates[i].FullPath, style).size() +
                (follows == CompanionPlace::kNone
                     ? 0
                     : NamePart(candidates[follows].FullPath, style).size());
        }
        return bytes;
    }
    std::size_t fixed = options.BaseName.size() + options.AppendString.size() + kArrow.size();
    if (options.ChangeExtensions)
        fixed += 1 + options.Extension.size();
    std::size_t bytes = 0;
    for (const CandidateFile& candidate : candidates) {
        if (!candidate.Selected)
            continue;
        bytes += fixed + NumberTextLength(number, digitCount) +
            NamePart(candidate.FullPath, style).size();
        if (!options.ChangeExtensions)
            bytes += ExtensionPart(candidate.FullPath, style).size();
        number = WrappingAdd(number, step);
    }
    return bytes;
}

// The one run of a Preview (without apply: rename is a forecast) and of an Apply.
void RunInto(RenameReport& report, const RenameOptions& options,
             const std::vector<CandidateFile>& candidates, bool apply,
             const RenameOperation& rename, const DiskOperations& disk, const PathStyle& style,
             RenameProgress* progress)
{
    report = {};
    std::int32_t number = Low32(TruncateToInt64(options.StartNumber));
    const std::int32_t step = Low32(TruncateToInt64(options.Step));
    const std::size_t selectedCount = CountSelected(candidates);
    if (selectedCount == 0)
        return;
    const std::int64_t digitCount = DigitCountFrom(options.NumberOfDigits);
    const std::int32_t start = number;
    // Empty without companions: each selected file is a shot of its own.
    const std::vector<CompanionPlace> places = options.NumberCompanions
        ? CompanionPlaces(candidates, style)
        : std::vector<CompanionPlace>{};

    // The three closing lines: an empty one and two of at most 40 bytes each.
    const std::size_t lineBytes =
        LineBytes(options, candidates, places, number, step, digitCount, style);
    report.Lines.Reserve(selectedCount + 3, lineBytes + 80);
    // The record of the renames is made whole before the first, as the report is: it may
    // not run out of memory with files half renamed.
    if (apply)
        report.Done.Reserve(selectedCount, lineBytes);
    report.Total = selectedCount;
    // Counted in locals, which the loop keeps in registers, and written into the report
    // when the run closes, also when it fails.
    std::int32_t renamedCount = 0;
    std::size_t handled = 0;
    ProgressStride stride(progress, apply ? kApplyFilesPerProgress : kPreviewFilesPerProgress,
                          selectedCount);
    FileRename file(options, digitCount, style);
    const auto close = [&] {
        report.Handled = handled;
        report.Renamed = renamedCount;
        report.NextNumber = number;
        report.Lines.push_back({});
        report.Lines.push_back(RenamedCountLine(renamedCount));
        report.Lines.push_back(NextValueLine(number));
    };
    std::size_t shotCount = 0;
    RunThenClose(
        [&] {
            for (std::size_t index = 0; index < candidates.size(); ++index) {
                const CandidateFile& candidate = candidates[index];
                if (!candidate.Selected)
                    continue;
                FileNumber numbered{number, false, {}};
                if (!places.empty()) {
                    shotCount = std::max(shotCount, places[index].Shot + 1);
                    numbered = ShotFileNumber(start, step, places, index, [&](std::size_t photo) {
                        return NamePart(candidates[photo].FullPath, style);
                    });
                }
                const FileRename::Outcome outcome = file.Run(candidate.FullPath, numbered, rename);
                // An apply's rename, kept for an undo with the renamed file's identity.
                const bool renamed = apply && outcome == FileRename::Outcome::Renamed;
                std::optional<FileIdentity> identity;
                if (renamed) {
                    ++renamedCount;
                    identity = disk.IdentityAt(file.NewPath());
                }
                // The line goes in before its mark and its record for an undo, so that neither
                // names a line missing.
                report.Lines.push_back(file.Line());
                ++handled;
                if (outcome == FileRename::Outcome::Refused)
                    report.RefusedLines.push_back(report.Lines.size() - 1);
                if (outcome == FileRename::Outcome::Uncertain)
                    report.UncertainLines.push_back(report.Lines.size() - 1);
                if (renamed)
                    report.Done.push_back(file.Folder(), file.OldName(), file.NewName(), identity);
                number =
                    places.empty() ? WrappingAdd(number, step) : ShotNumber(start, step, shotCount);

                if (!stride.GoOn(report.Lines))
                    break;
            }
        },
        close);
}

}  // namespace

RenameReport DoRename(const RenameOptions& options, const std::vector<CandidateFile>& candidates,
                      bool apply)
{
    RenameReport report;
    if (apply)
        ApplyRenameInto(report, options, candidates, SystemDisk(), HostPathStyle());
    else
        PreviewRenameInto(report, options, candidates, SystemDisk(), HostPathStyle());
    return report;
}

void PreviewRenameInto(RenameReport& report, const RenameOptions& options,
                       const std::vector<CandidateFile>& candidates, const DiskOperations& disk,
                       const PathStyle& style, RenameProgress* progress)
{
    RunInto(report, options, candidates, false, disk.NewForecast(), disk, style, progress);
}

void ApplyRenameInto(RenameReport& report, const RenameOptions& options,
                     const std::vector<CandidateFile>& candidates, const DiskOperations& disk,
                     const PathStyle& style, RenameProgress* progress)
{
    RunInto(report, options, candidates, true, disk.Rename, disk, style, progress);
}

RenameReport PreviewRename(const RenameOptions& options,
                           const std::vector<CandidateFile>& candidates, const DiskOperations& disk,
                           const PathStyle& style, RenameProgress* progress)
{
    RenameReport report;
    PreviewRenameInto(report, options, candidates, disk, style, progress);
    return report;
}

RenameReport ApplyRename(const RenameOptions& options, const std::vector<CandidateFile>& candidates,
                         const DiskOperations& disk, const PathStyle& style,
                         RenameProgress* progress)
{
    RenameReport report;
    ApplyRenameInto(report, options, candidates, disk, style, progress);
    return report;
}

}  // namespace tallywise
