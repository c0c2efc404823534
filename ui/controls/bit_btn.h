#pragma once

#include <QPushButton>

namespace tallywise {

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
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_glyphName;
};

}  // namespace tallywise
