#pragma once

#include "engine/disk_operations.h"
#include "engine/done_renames.h"
#include "engine/rename_engine.h"

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QTimer;
class QWidget;

namespace tallywise {

class Announcer;
class HeldFolder;
class RenameProgress;
class ResultPane;
class UndoKey;

// The rename commands of the window: Preview, Apply and the undo of the last Apply. It
// owns what can be undone, runs one command at a time, and runs each through one sequence:
// the window's timer held back, a progress window after half a second, the report in the
// pane and told to a screen reader, the folder read again after renames, and a failure
// raised once all that is done.
class RenameCommands : public QObject {
    Q_OBJECT

public:
    // Progress windows come up over window; reports and messages go to pane, results to
    // announcer; timer is held back while a command runs; rereadFolder reads the window's
    // folder again after an Apply or an undo.
    RenameCommands(QWidget* window, ResultPane* pane, Announcer* announcer, QTimer* timer,
                   std::function<void()> rereadFolder);

    // What the commands do to the disk: the system's within the folder the candidates were
    // listed in (HeldFolderDisk), unless a test or a benchmark stands in for it.
    void setDisk(DiskOperations disk);

    // Fills the pane with what an Apply of options to candidates, listed in folder, would
    // do, changing nothing.
    void preview(const RenameOptions& options, const std::vector<CandidateFile>& candidates,
                 const std::shared_ptr<const HeldFolder>& folder);
    // Renames as the Preview shows, in the folder held, and keeps what it renamed for the
    // undo, or says " Select files first!" when no candidate is selected. Where the disk
    // cannot refuse a name another program takes meanwhile, it first asks whether to
    // rename anyway, and does nothing at all on No. Then, either way,
    // the folder is read again and afterRereading runs. A failure part way shows the report
    // of the files handled first; a failure before the first file (a number that cannot be
    // converted, a folder whose path no longer leads to it: FolderMovedText) is raised at
    // once, and nothing follows.
    void apply(const RenameOptions& options, const std::vector<CandidateFile>& candidates,
               const std::shared_ptr<const HeldFolder>& folder,
               const std::function<void()>& afterRereading);
    // Renames back what the last Apply renamed (UndoRenameInto), newest first, in the folder
    // it renamed in, shows its lines and reads the folder again; says " Nothing to undo."
    // when nothing is left, and raises FolderMovedText, keeping what it would undo, when
    // that folder's path no longer leads to it.
    void undo();

    // The menu entry "Undo the last Apply", enabled while an undo has something to rename
    // back: undoAvailable tells each change. Ctrl+Z in the window asks for the undo as well,
    // also when nothing is left, so that the key always answers; right after an Apply or an
    // undo it does so from a text field too, until the user types again (UndoKey).
    QAction* undoAction() const { return m_undoAction; }

Q_SIGNALS:
    void undoAvailable(bool available);

private:
    // One command's run in the sequence above: its progress window's label, and what it
    // does in the pane, unless it says message there instead.
    struct Command {
        QString progressLabel;
        // Writes the report, hearing progress: the engine's run.
        std::function<void(RenameReport&, RenameProgress&)> run;
        // What the pane shows instead of a report, when there is no run.
        QString message;
        // Whether the pane is emptied before the run: a Preview's and an Apply's are.
        bool clearsPane = true;
        // Takes from the report what outlives it; its run had begun.
        std::function<void(RenameReport&)> keep;
        // What a screen reader hears of the report; nothing when empty.
        std::function<QString(const RenameReport&)> told;
        // Whether the folder is read again afterwards, and what follows that.
        bool rereads = false;
        std::function<void()> afterRereading;
    };

    void execute(const Command& command);
    // The disk a command acts on in folder.
    DiskOperations diskIn(const std::shared_ptr<const HeldFolder>& folder) const;
    // Runs command's run into the pane; its failure, when the report has lines to show.
    [[nodiscard]] std::exception_ptr report(const Command& command, RenameProgress& progress);
    void tellUndoable();

    QWidget* m_window;
    ResultPane* m_pane;
    Announcer* m_announcer;
    QTimer* m_timer;
    std::function<void()> m_rereadFolder;
    std::optional<DiskOperations> m_standIn;  // a test's or a benchmark's disk
    DoneRenames m_lastApply;  // what an undo would rename back
    std::shared_ptr<const HeldFolder> m_lastApplyFolder;  // where it renamed
    // a command, until the input it held is handled
    bool m_running = false;
    QAction* m_undoAction;
    UndoKey* m_undoKey;
};

}  // namespace tallywise
