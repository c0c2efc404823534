#include "ui/commands/rename_commands.h"

#include "engine/rename_undo.h"
#include "platform/held_folder.h"
#include "platform/own_executable.h"
#include "platform/path_style.h"
#include "ui/commands/run_progress.h"
#include "ui/commands/undo_key.h"
#include "ui/controls/accessibility/announcer.h"
#include "ui/desktop/error_guard.h"
#include "ui/pane/report_pane.h"
#include "ui/pane/result_pane.h"
#include "ui/rules/error_box.h"
#include "ui/rules/run_announcement.h"

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tallywise {
namespace {

// Stops timer until the returned guard goes. A command's progress window lets events
// through, and no other handler may run inside the command's.
auto HoldTimer(QTimer* timer)
{
    timer->stop();
    return qScopeGuard([timer] { timer->start(); });
}

// A rename in the folder held, where its path now leads to another, would rename files the
// user sees nowhere: the command refuses before its first file.
void CheckStillAtItsPath(const std::shared_ptr<const HeldFolder>& folder)
{
    if (folder && !folder->IsStillAtItsPath())
        throw std::runtime_error(FolderMovedText(*folder));
}

// Where the disk cannot refuse a new name that another program takes while the Apply
// renames (smbnetfs; FAT and exFAT through FUSE), the user is told before the first rename
// and chooses: a file made meanwhile under a new name may be replaced there. No keeps
// everything as it is.
bool MayRenameWhereTakenNamesAreNotRefused(QWidget* window, const DiskOperations& disk)
{
    if (!disk.RefusesNamesTakenMeanwhile || disk.RefusesNamesTakenMeanwhile())
        return true;
    QMessageBox box(
        QMessageBox::Warning, ApplicationTitle(OwnExecutablePath()),
        QStringLiteral("This folder's volume cannot refuse a name that another program takes "
                       "while the files are renamed: a file made there meanwhile under one of "
                       "the new names may be replaced. Rename anyway?"),
        QMessageBox::Yes | QMessageBox::No, window);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool AnySelected(const std::vector<CandidateFile>& candidates)
{
    return std::any_of(candidates.begin(), candidates.end(),
                       [](const CandidateFile& file) { return file.Selected; });
}

}  // namespace

RenameCommands::RenameCommands(QWidget* window, ResultPane* pane, Announcer* announcer,
                               QTimer* timer, std::function<void()> rereadFolder)
    : QObject(window), m_window(window), m_pane(pane), m_announcer(announcer), m_timer(timer),
      m_rereadFolder(std::move(rereadFolder)),
      m_undoAction(new QAction(QStringLiteral("&Undo the last Apply"), this))
{
    // Shown beside the menu entry; the window's key acts, whatever the entry's state.
    m_undoAction->setShortcut(QKeySequence::Undo);
    m_undoAction->setToolTip(QStringLiteral("Give back the names the last Apply changed (Ctrl+Z)"));
    m_undoAction->setEnabled(false);
    connect(m_undoAction, &QAction::triggered, this,
            [this] { RunGuarded(m_window, [this] { undo(); }); });
    // The action's own key is the menu's to show: the window's key is UndoKey's, which
    // answers also while nothing is left to undo.
    m_undoAction->setShortcutContext(Qt::WidgetShortcut);
    m_undoKey = new UndoKey(window, [this] { RunGuarded(m_window, [this] { undo(); }); });
    connect(this, &RenameCommands::undoAvailable, m_undoAction, &QAction::setEnabled);
}

void RenameCommands::setDisk(DiskOperations disk)
{
    m_standIn = std::move(disk);
}

DiskOperations RenameCommands::diskIn(const std::shared_ptr<const HeldFolder>& folder) const
{
    if (m_standIn)
        return *m_standIn;
    return folder ? HeldFolderDisk(folder) : SystemDisk();
}

void RenameCommands::preview(const RenameOptions& options,
                             const std::vector<CandidateFile>& candidates,
                             const std::shared_ptr<const HeldFolder>& folder)
{
    Command command;
    command.progressLabel = QStringLiteral("Preparing the preview...");
    command.run = [&](RenameReport& report, RenameProgress& progress) {
        PreviewRenameInto(report, options, candidates, diskIn(folder), HostPathStyle(), &progress);
    };
    command.told = [](const RenameReport& report) { return RunAnnouncement(report, false); };
    execute(command);
}

void RenameCommands::apply(const RenameOptions& options,
                           const std::vector<CandidateFile>& candidates,
                           const std::shared_ptr<const HeldFolder>& folder,
                           const std::function<void()>& afterRereading)
{
    Command command;
    command.progressLabel = QStringLiteral("Renaming files...");
    const DiskOperations disk = diskIn(folder);
    if (AnySelected(candidates)) {
        if (!m_running && !MayRenameWhereTakenNamesAreNotRefused(m_window, disk))
            return;
        command.run = [&](RenameReport& report, RenameProgress& progress) {
            CheckStillAtItsPath(folder);
            ApplyRenameInto(report, options, candidates, disk, HostPathStyle(), &progress);
        };
    } else {
        command.message = QStringLiteral(" Select files first!");
    }
    command.keep = [this, &folder](RenameReport& report) {
        m_lastApply = std::move(report.Done);
        m_lastApplyFolder = folder;
        tellUndoable();
        m_undoKey->arm();
    };
    command.told = [](const RenameReport& report) { return RunAnnouncement(report, true); };
    // Files may have been renamed before a failure: the list then shows the folder as it is
    // now before the error box says what went wrong.
    command.rereads = true;
    command.afterRereading = afterRereading;
    execute(command);
}

void RenameCommands::undo()
{
    Command command;
    command.progressLabel = QStringLiteral("Renaming files back...");
    if (m_lastApply.empty()) {
        command.message = QStringLiteral(" Nothing to undo.");
    } else {
        command.run = [this](RenameReport& report, RenameProgress& progress) {
            CheckStillAtItsPath(m_lastApplyFolder);
            UndoRenameInto(report, m_lastApply, diskIn(m_lastApplyFolder), HostPathStyle(),
                           &progress);
        };
        // The pane shows the Apply's report until the undo's replaces it.
        command.clearsPane = false;
        command.keep = [this](RenameReport&) {
            tellUndoable();
            m_undoKey->arm();
        };
        command.told = &UndoAnnouncement;
        command.rereads = true;
    }
    execute(command);
}

void RenameCommands::execute(const Command& command)
{
    if (m_running)
        return;
    m_running = true;
    const auto done = qScopeGuard([this] { m_running = false; });
    {
        const auto held = HoldTimer(m_timer);
        RunProgress progress(m_window, command.progressLabel);
        std::exception_ptr failure;
        if (command.run)
            failure = report(command, progress);
        else
            m_pane->showMessage(command.message);
        if (command.rereads) {
            progress.showRereading();
            m_rereadFolder();
            if (command.afterRereading)
                command.afterRereading();
        }
        if (failure)
            std::rethrow_exception(failure);
    }
    // The input that came while the command ran is handled now, so a click or key in that
    // time that asked for a command asks for nothing. After a failure the error box takes
    // that input instead.
    QCoreApplication::processEvents();
}

std::exception_ptr RenameCommands::report(const Command& command, RenameProgress& progress)
{
    if (command.clearsPane)
        m_pane->clear();
    ReportPaneFill fill(m_pane->edit(), progress);
    RenameReport report;
    std::exception_ptr failure;
    try {
        command.run(report, fill);
    } catch (...) {
        // Nothing handled: the command ends here, as if it had not begun.
        if (report.Lines.empty())
            throw;
        failure = std::current_exception();
    }
    if (command.keep)
        command.keep(report);
    fill.show(report);
    if (const QString said = command.told(report); !said.isEmpty())
        m_announcer->announce(said);
    return failure;
}

void RenameCommands::tellUndoable()
{
    Q_EMIT undoAvailable(!m_lastApply.empty());
}

}  // namespace tallywise
