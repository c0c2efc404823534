#include "engine/rename_engine.h"

#include "engine/companions.h"
#include "engine/number_text.h"
#include "engine/run_then_close.h"
#include "platform/folder_bounds.h"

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

// The number of a shot: the start number plus shot steps, wrapping as the steps do.
std::int32_t ShotNumber(std::int32_t start, std::int32_t step, std::size_t shot)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(start) +
                                     static_cast<std::uint32_t>(step) *
                                         static_cast<std::uint32_t>(shot));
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
    // Only a separator in the typed texts can lead a name out of its folder: the number
    // holds none, and a file's own extension none either.
    const auto holdsSeparator = [&style](const std::string& text) {
        return text.find_first_of(style.Separators) != std::string::npos;
    };
    const bool mayClimb = holdsSeparator(options.BaseName) ||
        holdsSeparator(options.AppendString) ||
        (options.ChangeExtensions && holdsSeparator(options.Extension));
    // A run's new names share one folder part (the number and a file's own extension hold
    // no separator), so the disk is asked where it leads once, not once for each file. The
    // run's own renames move files only, which changes no folder's way.
    std::optional<std::pair<std::string, std::string>> asked;  // folder, name's folder part
    bool askedLeadsOut = false;
    const auto leadsOut = [&](std::string_view folder, std::string_view name) {
        const std::string_view below = FolderPart(name, style);
        if (!asked || asked->first != folder || asked->second != below) {
            asked.emplace(folder, below);
            askedLeadsOut = LeadsOutOfFolder(asked->first, name);
        }
        return askedLeadsOut;
    };
    const auto close = [&] {
        report.Handled = handled;
        report.Renamed = renamedCount;
        report.NextNumber = number;
        report.Lines.push_back({});
        report.Lines.push_back(RenamedCountLine(renamedCount));
        report.Lines.push_back(NextValueLine(number));
    };
    // Base name + append string + number + extension, the extension kept or changed.
    const auto makeNewName = [&](std::string& newName, std::string_view oldName,
                                 std::int32_t numberOf, bool hasCompanions) {
        newName.assign(options.BaseName).append(options.AppendString);
        AppendNumberText(newName, numberOf, digitCount);
        const std::string_view ownExtension = ExtensionPart(oldName, style);
        if (options.ChangeExtensions &&
            (!hasCompanions || TakesNewExtension(ownExtension, options.Extension, true)))
            newName.append(".").append(options.Extension);
        else
            newName.append(ownExtension);
    };
    std::size_t shotCount = 0;
    RunThenClose(
        [&] {
            std::string newName;
            std::string newPath;
            std::string line;
            for (std::size_t index = 0; index < candidates.size(); ++index) {
                const CandidateFile& candidate = candidates[index];
                if (!candidate.Selected)
                    continue;
                bool refused = false;
                bool uncertain = false;  // a preview's only
                // An apply's rename, kept for an undo with the renamed file's identity.
                bool renamed = false;
                std::optional<FileIdentity> identity;
                // One scan of the path splits it; the extension is sought in its name only.
                const std::string_view shownOld = NamePart(candidate.FullPath, style);
                const std::string_view folder =
                    std::string_view(candidate.FullPath)
                        .substr(0, candidate.FullPath.size() - shownOld.size());
                if (places.empty()) {
                    makeNewName(newName, shownOld, number, false);
                } else {
                    const CompanionPlace& place = places[index];
                    shotCount = std::max(shotCount, place.Shot + 1);
                    if (place.Follows == CompanionPlace::kNone) {
                        makeNewName(newName, shownOld, ShotNumber(start, step, place.Shot),
                                    place.HasCompanions);
                    } else {
                        // The sidecar is found by its photo's new name and its own ".xmp".
                        const CompanionPlace& photo = places[place.Follows];
                        makeNewName(newName, NamePart(candidates[place.Follows].FullPath, style),
                                    ShotNumber(start, step, photo.Shot), photo.HasCompanions);
                        newName.append(ExtensionPart(shownOld, style));
                    }
                }

                // The folder part ends on a delimiter, so the new path's last name lies within
                // newName; without a separator in the typed texts newName is that name.
                const std::string_view shownNew =
                    mayClimb ? NamePart(newName, style) : std::string_view(newName);
                line.assign(shownNew).append(kArrow).append(shownOld);

                // Renames stay within the chosen folder or go into a folder below it, by the name's
                // text and by where its links lead; Preview and Apply refuse alike.
                if (mayClimb &&
                    (ClimbsAboveItsFolder(newName, style) || leadsOut(folder, newName))) {
                    AppendRefusal(line, kOutsideTheFolder);
                    refused = true;
                } else {
                    newPath.assign(folder).append(newName);
                    const RenameResult result = rename(candidate.FullPath, newPath);
                    if (result.Renamed && apply) {
                        ++renamedCount;
                        renamed = true;
                        identity = disk.IdentityAt(newPath);
                    } else if (result.Uncertain) {
                        AppendUncertainty(line, result.Reason);
                        uncertain = true;
                    } else if (!result.Renamed) {
                        AppendRefusal(line, result.Reason);
                        refused = true;
                    }
                }
                // The line goes in before its mark and its record for an undo, so that neither
                // names a line missing.
                report.Lines.push_back(line);
                ++handled;
                if (refused)
                    report.RefusedLines.push_back(report.Lines.size() - 1);
                if (uncertain)
                    report.UncertainLines.push_back(report.Lines.size() - 1);
                if (renamed)
                    report.Done.push_back(folder, shownOld, newName, identity);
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
