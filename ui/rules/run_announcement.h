#pragma once

#include <QString>

namespace tallywise {

struct RenameReport;

// What a screen reader says when a Preview or Apply has shown its report, for a user who
// cannot see the pane: a Preview's first line, an Apply's count line, then how many
// renames were refused when some were ("2 not renamed."; a Preview's "2 would not be
// renamed."), and how many only an Apply can tell ("1 only Apply can tell."). A run stopped
// before its last file begins with how far it came ("Stopped after 40 of 100 files.").
// Nothing selected gives the count line's own "0 file(s) selected.". Made from the report's
// counts, whatever became of its closing lines.
QString RunAnnouncement(const RenameReport& report, bool apply);

// The same for an undo: its count line ("3 file(s) renamed back."), after how far it came
// when stopped, and before how many were refused. Nothing when it had nothing to undo.
QString UndoAnnouncement(const RenameReport& report);

}  // namespace tallywise
