#pragma once

#include <QAbstractButton>
#include <QPushButton>

class QEvent;

namespace tallywise {

// Handles an access key's event for button by clicking it at once, where Qt's own button
// clicks it 100 ms later, after an animation: input that came in that time (a click in the
// list, F5) was handled first and changed what the command then acted on. True when the
// event was such a key and is done with.
bool ClickNowOnAccessKey(QAbstractButton* button, QEvent* event);

// A push button with a picture, Glyph (as named for Glyph()), beside its caption. Space
// and, as on the platform this window comes from, Enter press it while it has the focus;
// it is never a default button, so Enter in another control presses nothing.
class BitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString Glyph READ glyphName WRITE setGlyph)

public:
    explicit BitBtn(QWidget* parent = nullptr);

    QString glyphName() const { return m_glyphName; }
    void setGlyph(const QString& name);

protected:
    // The access key clicks at once (ClickNowOnAccessKey).
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_glyphName;
};

}  // namespace tallywise
