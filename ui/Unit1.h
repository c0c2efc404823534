#pragma once

#include "engine/rename_engine.h"
#include "ui_Unit1.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <string>
#include <vector>

class QTimer;

namespace tallywise {
class Announcer;
class RunProgress;
}  // namespace tallywise

// The one window: the folder region at the left, the file list in the middle and the
// naming options at the right, made from its form (Unit1.ui), whose generated class gives
// the window its control fields. The controls hold all of its state.
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The one field the form cannot hold: a timer is no widget.
    QTimer* Timer1;

    void cb_extClick();
    void cb_extKeyPress(QChar key);
    void btn_prevClick();
    void btn_selallClick();
    void driveChange();
    void dirChange();
    void SpeedButton1Click();
    void btn_applyClick();
    void e_filterExit();
    void e_filterKeyPress(QChar key);
    void Timer1Timer();
    void filesClick();
    void btn_aboutClick();

    void RefreshFiles();
    void ShowSelCount();
    void UpdateExtEdit();

    // Renames back what the last Apply of this run renamed (UndoRenameInto), through the
    // never-replacing rename of the Apply's folder (RenameOnDiskWithin) and the same
    // progress as Apply, shows its lines in the pane, and reads the folder
    // again; says in the pane that there is nothing to undo when nothing is left. Ctrl+Z
    // asks for it wherever the focus is not in a text field, and so does the pane's menu.
    void undoLastApply();

    // Opens the tree on the folder paths lead to, as a walk there does, with the files among
    // them selected in the list (OpenTargetOf): the paths given when the program starts or
    // dropped on the window. A path that cannot be opened brings up the error box naming it
    // and leaves the window as it was.
    void openAt(const std::vector<std::string>& paths);

    // Apply renames through operation instead of RenameOnDisk. For tests, which
    // slow the renames down or make them fail; the program never calls it.
    void setRenameOperation(tallywise::RenameOperation operation);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void bindEvents();
    // Names the drive selector's entry in the label tied to it, the one place a screen reader
    // finds it.
    void nameDriveEntry();
    // Shows text alone in the pane and tells it to a screen reader.
    void showPaneMessage(const QString& text);
    // F9: folds or unfolds the folder region. The focus leaves a region it hides for the
    // file list, and comes back to where it was when the region shows again.
    void toggleFolderRegion();
    void applyRootRule();
    // Runs the engine on the list and shows its report in the pane. A run that fails part
    // way still shows the report of the files it handled, and its error is returned to be
    // raised once the command has done what must follow any renames; an error before the
    // first file is raised at once.
    [[nodiscard]] std::exception_ptr runEngine(bool apply, tallywise::RunProgress& progress);
    // Runs a Preview or Apply unless one runs already.
    void runCommand(const std::function<void()>& command);
    // Binds a handler so that it runs inside the error guard.
    template <typename Handler> auto guarded(Handler handler);

    tallywise::Announcer* m_announcer;
    // Runs from each selection by the user until the count is told, when it differs from
    // the count told last or Select All asked for it.
    QTimer* m_countSettles;
    QString m_countTold;
    bool m_countToldAnyway = false;
    QPointer<QWidget> m_focusBeforeFold;
    // The pane's own menu with one more entry, "Undo the last Apply".
    void showPaneMenu(const QPoint& at);

    tallywise::RenameOperation m_renameOperation;
    tallywise::DoneRenames m_lastApply;  // what an undo would rename back
    // a Preview, Apply or undo, until the input it held is handled
    bool m_commandRunning = false;
};

// The main window, set when it is created and valid until the program ends.
extern TForm1* Form1;
