#pragma once

#include <QLineEdit>

class QLabel;

namespace tallywise {

// A line edit with its caption label standing 3 pixels above it, flush with its left
// edge; the label sizes itself to Caption and follows the edit when it moves. The label's
// access key focuses the edit, and the label is enabled and disabled with the edit.
class LabeledEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    // The label is made in parent, beside the edit, so parent must not be null.
    explicit LabeledEdit(QWidget* parent);

    QLabel* EditLabel() const { return m_label; }

    QString caption() const;
    void setCaption(const QString& caption);

Q_SIGNALS:
    // The focus went to another control; not when the window lost activation or a menu
    // opened over it.
    void Exit();
    // A key was pressed in the edit, before the edit acts on it (KeyPressCharacter).
    void KeyPress(QChar key);

protected:
    void changeEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void placeLabel();

    QLabel* m_label;
};

}  // namespace tallywise
