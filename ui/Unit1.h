#pragma once

#include "engine/rename_engine.h"
#include "ui_Unit1.h"

#include <QWidget>

#include <string>
#include <vector>

class QTimer;

namespace tallywise {
class Announcer;
class RenameCommands;
class ResultPane;
class SelectionCountTeller;
}  // namespace tallywise

// The one window: the folder region at the left, the file list in the middle and the
// naming options at the right, made from its form (Unit1.ui), whose generated class gives
// the window its control fields. The controls hold what the user sets; the handlers read
// them and hand over to the objects that do the work: the rename commands (RenameCommands),
// the result pane (ResultPane), the count told to a screen reader (SelectionCountTeller).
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

    // The order chosen in orderBox, given to the list; a date order stopped while it is
    // read leaves the list, and the box, as they were.
    void orderChange();

    void RefreshFiles();
    void ShowSelCount();
    void UpdateExtEdit();

    // Opens the tree on the folder paths lead to, as a walk there does, with the files among
    // them selected in the list (OpenGivenPaths): the paths given when the program starts or
    // dropped on the window. A path that cannot be opened brings up the error box naming it
    // and leaves the window as it was.
    void openAt(const std::vector<std::string>& paths);

    // Preview, Apply and the undo of the last Apply: what they do to the disk can be stood
    // in for there, by tests and benchmarks.
    tallywise::RenameCommands* commands() const { return m_commands; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void bindEvents();
    // Names the drive selector's entry in the label tied to it, the one place a screen reader
    // finds it.
    void nameDriveEntry();
    // F9: folds or unfolds the folder region, the focus kept out of what it hides.
    void toggleFolderRegion();
    void applyRootRule();
    // The list's new names follow the options once the typing pauses (m_optionsSettle).
    void bindNewNames();
    // The naming options as the controls hold them.
    tallywise::RenameOptions readOptions() const;
    // Binds a handler so that it runs inside the error guard.
    template <typename Handler> auto guarded(Handler handler);

    tallywise::Announcer* m_announcer;
    tallywise::ResultPane* m_pane;
    tallywise::SelectionCountTeller* m_countTeller;
    tallywise::RenameCommands* m_commands;
    QTimer* m_optionsSettle;
};

// The main window, set when it is created and valid until the program ends.
extern TForm1* Form1;
