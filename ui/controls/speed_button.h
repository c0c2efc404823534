#pragma once

#include <QToolButton>

namespace tallywise {

// A flat button that shows only a picture, Glyph (as named for Glyph()), and its hint,
// and never takes the keyboard focus.
class SpeedButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QString Glyph READ glyphName WRITE setGlyph)

public:
    explicit SpeedButton(QWidget* parent = nullptr);

    QString glyphName() const { return m_glyphName; }
    void setGlyph(const QString& name);

private:
    QString m_glyphName;
};

}  // namespace tallywise
