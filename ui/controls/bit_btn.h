#pragma once

#include <QPushButton>

namespace tallywise {

// A push button with a picture beside its caption. Space and, as on the platform this
// window comes from, Enter press it while it has the focus; it is never a default button,
// so Enter in another control presses nothing.
class BitBtn : public QPushButton {
    Q_OBJECT

public:
    BitBtn(const QString& caption, const QString& glyph, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tallywise
