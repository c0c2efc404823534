#pragma once

#include "engine/done_renames.h"
#include "engine/path_parts.h"
#include "engine/rename_progress.h"
#include "engine/report_lines.h"
#include "platform/rename_on_disk.h"

#include <functional>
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
};

// One entry of the file list: the file's full path as the file system spells it.
struct CandidateFile {
    std::string FullPath;
    bool Selected = false;
};

// The lines for the result pane, each without a line break. The line of a file whose
// rename was refused, or in a preview would be, ends in "  (not renamed: <the reason>)",
// the system's words or "outside the folder" for a new name that leads out of its folder.
// Those lines' indexes into Lines are in RefusedLines, in ascending order. Done holds the
// renames an apply did, in its order, for an undo.
struct RenameReport {
    ReportLines Lines;
    std::vector<std::size_t> RefusedLines;
    DoneRenames Done;
};

// Renames the file at oldPath to newPath, never over an existing one; Renamed when done,
// otherwise the reason it was refused.
using RenameOperation =
    std::function<RenameResult(const std::string& oldPath, const std::string& newPath)>;

// Numbers the selected candidates in list order and reports "new <- old" for each, then
// an empty line, the renamed count and the next number. With apply it renames each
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

// The same with the rename operation and path style given by the caller: with apply it
// renames, without apply it must change nothing and answer what the rename would do (a
// RenameForecast), which marks the line but is not counted. A progress, when
// given, hears how far the run has come (see RenameProgress); when it stops the run, the
// report holds the lines of the files handled, then the empty line, the count of those
// renamed and the number the next file would have received. The files not reached are
// untouched.
RenameReport DoRename(const RenameOptions& options, const std::vector<CandidateFile>& candidates,
                      bool apply, const RenameOperation& renameOnDisk, const PathStyle& style,
                      RenameProgress* progress = nullptr);

// The same, writing the report into report, which it empties first. When the run fails part
// way (the rename operation or the progress throws, or memory runs out), the exception leaves
// with report holding the lines of the files handled, closed like a stopped run's when memory
// allows: the caller keeps the record of what was renamed. A conversion error leaves it empty.
void DoRenameInto(RenameReport& report, const RenameOptions& options,
                  const std::vector<CandidateFile>& candidates, bool apply,
                  const RenameOperation& renameOnDisk, const PathStyle& style,
                  RenameProgress* progress);

}  // namespace tallywise
