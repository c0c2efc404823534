#pragma once

#include <QObject>

#include <functional>

class QEvent;
class QKeyEvent;
class QWidget;

namespace tallywise {

// Ctrl+Z in a window, asking for the undo of the last Apply. A text field keeps the key for
// its own typing, but right after an Apply or an undo (armed) the key asks for the undo
// wherever the focus is, until the user types again: a field that kept the focus through an
// Apply pressed by its access key would otherwise undo its text and leave the renames.
class UndoKey : public QObject {
    Q_OBJECT

public:
    // undo runs on each Ctrl+Z within window.
    UndoKey(QWidget* window, std::function<void()> undo);

    // Ctrl+Z asks for the undo from any control of the window until the next typing.
    void arm() { m_armed = true; }
    bool isArmed() const { return m_armed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    bool m_armed = false;
};

// Whether event, a key press, types into a field: a character, Backspace, Delete, a paste
// or a cut. Moving the caret or the focus, and shortcuts, type nothing.
bool TypesIntoField(const QKeyEvent& event);

}  // namespace tallywise
