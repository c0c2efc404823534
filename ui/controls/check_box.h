#pragma once

#include <QCheckBox>

namespace tallywise {

// A check box whose access key moves the focus to it as well as toggling it, at once.
class CheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit CheckBox(QWidget* parent = nullptr);

Q_SIGNALS:
    // A key was pressed in the box, before the box acts on it (KeyPressCharacter).
    void KeyPress(QChar key);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tallywise
