#pragma once

#include "engine/path_parts.h"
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

// The lines for the result pane, each without a line break.
struct RenameReport {
    std::vector<std::string> Lines;
};

// Renames the file at oldPath to newPath, never over an existing one; Renamed when done,
// otherwise the reason it was refused.
using RenameOperation =
    std::function<RenameResult(const std::string& oldPath, const std::string& newPath)>;

// Numbers the selected candidates in list order and reports "new <- old" for each, then
// an empty line, the renamed count and the next number. With apply it renames each
// selected file through RenameOnDisk; without it it never touches the disk. With no
// candidate selected the report is empty.
// Conversion: StartNumber and Step are converted first, selected files or not, and
// throw InvalidFloatingPointOperation when not a number or outside the signed 64-bit
// range. NumberOfDigits is converted only when a candidate is selected, and throws the
// same also above kMaxDigitCount (engine/number_text.h). Either way the throw comes
// before anything is renamed or reported. Uses the host's path style.
RenameReport DoRename(const RenameOptions& options, const std::vector<CandidateFile>& candidates,
                      bool apply);

// The same with the rename operation and path style given by the caller.
RenameReport DoRename(const RenameOptions& options, const std::vector<CandidateFile>& candidates,
                      bool apply, const RenameOperation& renameOnDisk, const PathStyle& style);

}  // namespace tallywise
