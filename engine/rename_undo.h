#pragma once

#include "engine/rename_engine.h"

namespace tallywise {

// The reasons an undo gives for a file it leaves under the name the apply gave it.
constexpr const char* kRenamedFileGone = "no file bears the name it was given";
constexpr const char* kRenamedFileReplaced = "another file bears the name it was given";

// Renames back the renames of an apply (its report's Done), newest first: each file from
// its NewPath to its OldPath within its Folder through disk's RenameWithin, which never
// replaces a file (a file the apply moved into a folder below comes back up), and only
// while the file at NewPath is still the one renamed (disk's IdentityAt equals its
// Identity); otherwise the file is
// refused with kRenamedFileGone or kRenamedFileReplaced. Writes into report, which it
// empties first, "old <- new" for each file (NamePart of each path; the old name now on
// the left), a refused one marked as DoRename marks it, then an empty line and
// "<count> file(s) renamed back."; its Total is the renames there were to undo. Each file
// handled leaves done, so that done keeps what is left to undo: nothing after a whole run;
// after a run that progress stopped, or that failed part way (the exception leaves with the
// report as ApplyRenameInto's), the files it did not reach, under their new names. progress
// hears it as it hears an apply.
void UndoRenameInto(RenameReport& report, DoneRenames& done, const DiskOperations& disk,
                    const PathStyle& style, RenameProgress* progress = nullptr);

}  // namespace tallywise
