#pragma once

#include "engine/disk_operations.h"
#include "engine/path_parts.h"
#include "engine/rename_progress.h"
#include "engine/rename_report.h"

#include <string>
#include <vector>

namespace tallywise {

// The naming options. Text is bytes as typed; the numbers are the spin fields' values.
struct RenameOptions {
    std::string BaseName;
    std::string AppendString;
    double StartNumber = 0;
    double Step = 1;
    double NumberOfDigits = 1;
    bool ChangeExtensions = false;
    std::string Extension;  // without its dot; read only when ChangeExtensions is true
    // The selected files of one shot share a number (CompanionPlaces, engine/companions.h).
    bool NumberCompanions = false;
};

// One entry of the file list: the file's full path as the file system spells it.
struct CandidateFile {
    std::string FullPath;
    bool Selected = false;
};

// Numbers the selected candidates in list order (with NumberCompanions, the shots in list
// order of their first members, each member keeping its kind: TakesNewExtension, and a
// sidecar named after its photo's whole name takes the photo's new name) and reports "new <- old"
// for each, then an empty line, the renamed count and the next number. With apply it renames each
// selected file through RenameOnDisk, but for a new name that leads above the file's
// folder (ClimbsAboveItsFolder) or out of it through a link (LeadsOutOfFolder), which it
// refuses without asking, with or without apply. Without apply it never changes the disk:
// a RenameForecast tells which renames would be refused and why, and the report marks
// them as an apply would, with a renamed count of 0. With no candidate selected the
// report is empty.
// Conversion: StartNumber and Step are converted first, selected files or not, and
// throw InvalidFloatingPointOperation when not a number or outside the signed 64-bit
// range. NumberOfDigits is converted only when a candidate is selected, and throws the
// same also above kMaxDigitCount (engine/number_text.h). Either way the throw comes
// before anything is renamed or reported. Uses the host's path style.
RenameReport DoRename(const RenameOptions& options, const std::vector<CandidateFile>& candidates,
                      bool apply);

// DoRename without apply, through disk's forecast (a new one for each call) and the path
// style given: it never changes the disk. Writes the report into report, which it empties
// first. A progress, when given, hears how far the run has come (see RenameProgress); when
// it stops the run, the report holds the lines of the files handled, then the empty line,
// the count of those renamed and the number the next file would have received.
void PreviewRenameInto(RenameReport& report, const RenameOptions& options,
                       const std::vector<CandidateFile>& candidates, const DiskOperations& disk,
                       const PathStyle& style, RenameProgress* progress = nullptr);

// DoRename with apply, through disk's rename and identity, into report as a Preview's. The
// files not reached are untouched. When the run fails part way (the rename or the progress
// throws, or memory runs out), the exception leaves with report holding the lines, counts
// and Done of the files handled, closed like a stopped run's when memory allows: the caller
// keeps the record of what was renamed. A conversion error leaves it empty.
void ApplyRenameInto(RenameReport& report, const RenameOptions& options,
                     const std::vector<CandidateFile>& candidates, const DiskOperations& disk,
                     const PathStyle& style, RenameProgress* progress = nullptr);

// The two as values.
RenameReport PreviewRename(const RenameOptions& options,
                           const std::vector<CandidateFile>& candidates, const DiskOperations& disk,
                           const PathStyle& style, RenameProgress* progress = nullptr);
RenameReport ApplyRename(const RenameOptions& options, const std::vector<CandidateFile>& candidates,
                         const DiskOperations& disk, const PathStyle& style,
                         RenameProgress* progress = nullptr);

}  // namespace tallywise
