#include "engine/rename_engine.h"

#include "engine/number_text.h"
#include "platform/rename_on_disk.h"

#include <algorithm>
#include <string_view>

namespace tallywise {
namespace {

constexpr std::string_view kArrow = " <- ";

std::size_t CountSelected(const std::vector<CandidateFile>& candidates)
{
    return static_cast<std::size_t>(std::count_if(
        candidates.begin(), candidates.end(), [](const CandidateFile& c) { return c.Selected; }));
}

}  // namespace

RenameReport DoRename(const RenameOptions& options, const std::vector<CandidateFile>& candidates,
                      bool apply)
{
    return DoRename(options, candidates, apply, &RenameOnDisk, HostPathStyle());
}

RenameReport DoRename(const RenameOptions& options, const std::vector<CandidateFile>& candidates,
                      bool apply, const RenameOperation& renameOnDisk, const PathStyle& style)
{
    RenameReport report;
    std::int32_t number = Low32(TruncateToInt64(options.StartNumber));
    const std::int32_t step = Low32(TruncateToInt64(options.Step));
    const std::size_t selectedCount = CountSelected(candidates);
    if (selectedCount == 0)
        return report;
    const std::int64_t digitCount = DigitCountFrom(options.NumberOfDigits);

    report.Lines.reserve(selectedCount + 3);
    std::int32_t renamedCount = 0;
    std::string newName;  // base name + append string + number + extension
    std::string newPath;
    for (const CandidateFile& candidate : candidates) {
        if (!candidate.Selected)
            continue;
        newName.assign(options.BaseName).append(options.AppendString);
        AppendNumberText(newName, number, digitCount);
        if (options.ChangeExtensions)
            newName.append(".").append(options.Extension);
        else
            newName.append(ExtensionPart(candidate.FullPath, style));

        // The folder part ends on a delimiter, so the new path's last name lies within newName.
        const std::string_view shownNew = NamePart(newName, style);
        const std::string_view shownOld = NamePart(candidate.FullPath, style);
        std::string line;
        line.reserve(shownNew.size() + kArrow.size() + shownOld.size());
        line.append(shownNew).append(kArrow).append(shownOld);

        if (apply) {
            newPath.assign(FolderPart(candidate.FullPath, style)).append(newName);
            if (renameOnDisk(candidate.FullPath, newPath).Renamed)
                ++renamedCount;
        }
        report.Lines.push_back(std::move(line));
        number = WrappingAdd(number, step);
    }

    report.Lines.emplace_back();
    report.Lines.push_back(std::to_string(renamedCount) + " file(s) renamed.");
    report.Lines.push_back(std::to_string(number) + " next new value.");
    return report;
}

}  // namespace tallywise
