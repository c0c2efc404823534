#pragma once

#include <QObject>

class QAction;
class QPlainTextEdit;
class QPoint;

namespace tallywise {

class Announcer;

// The read-only pane that shows a command's report or a message: the window's Memo1, with
// its own menu and the command's entries added to it.
class ResultPane : public QObject {
    Q_OBJECT

public:
    // The pane's words go to announcer as well, for a user who cannot see them.
    ResultPane(QPlainTextEdit* pane, Announcer* announcer);

    QPlainTextEdit* edit() const { return m_pane; }
    // Adds action after the pane's own entries in its menu.
    void addMenuAction(QAction* action);
    // Shows text alone in the pane and tells it to a screen reader.
    void showMessage(const QString& text);
    void clear();

private:
    void showMenu(const QPoint& at);

    QPlainTextEdit* m_pane;
    Announcer* m_announcer;
    QList<QAction*> m_menuActions;
};

}  // namespace tallywise
